#include "core/TextSplitter.h"

#include <cmath>

#include "core/Failure.h"

namespace orv {

QStringList SplitText(const QString& text, qint32 size) {
    if (size < 1) throw Failure(QLatin1String(errors::kInvalidArgument));
    // Rounded to the nearest whole number, a half to the even one.
    const double quotient = static_cast<double>(text.size()) / size + 1.0;
    double count = std::floor(quotient);
    const double fraction = quotient - count;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(count, 2.0) != 0.0)) count += 1.0;

    QStringList pieces;
    pieces.reserve(static_cast<qsizetype>(count));
    qsizetype position = 0;
    for (qint64 i = 0; i < static_cast<qint64>(count); ++i) {
        pieces.append(text.mid(position, size));  // "" once nothing remains
        position = std::min<qsizetype>(position + size, text.size());
    }
    return pieces;
}

}  // namespace orv
