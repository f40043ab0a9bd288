// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ConsoleDialogs.h"

#include "core/ErrorReport.h"

namespace orv {

QString ConsoleDialogs::OneLine(const QString& text) {
    // description CR LF locator "at line" N CR CR request-for-a-screenshot
    const QString description = text.section(QStringLiteral("\r\n"), 0, 0);
    QString where = text.section(QStringLiteral("\r\n"), 1).section(QLatin1Char('\r'), 0, 0);
    if (where.isEmpty()) {
        QString plain = text;
        plain.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        plain.replace(QLatin1Char('\r'), QLatin1Char(' '));
        plain.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return plain.simplified();
    }
    return description + QStringLiteral(" (") + where.trimmed() + QLatin1Char(')');
}

// Only messages titled kApplicationErrorTitle count as error reports; a yes-or-no question gets
// No, anything else Ok.
Dialogs::Answer ConsoleDialogs::message(const QString& text, const QString& title, Buttons buttons,
                                        Icon /*icon*/) {
    if (title == QLatin1String(kApplicationErrorTitle)) ++errors_;
    err_ << program_ << QStringLiteral(": ") << OneLine(text) << Qt::endl;
    return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
}

}  // namespace orv
