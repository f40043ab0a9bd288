// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Pdfs.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>

namespace orv::test {

void WriteTextPdf(const QString& path, const QStringList& pages) {
    QPdfWriter writer(path);
    writer.setResolution(72);
    QPainter painter(&writer);
    QFont font(QStringLiteral("DejaVu Sans"), 12);
    font.setStyleStrategy(QFont::PreferNoShaping);  // no ligatures
    painter.setFont(font);
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0) writer.newPage();
        painter.drawText(QRect(40, 40, 500, 700), Qt::TextWordWrap, pages[i]);
    }
}

void WriteImagePdf(const QString& path) {
    QImage picture(400, 100, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter p(&picture);
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 24));
        p.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Scanned words"));
    }
    QPdfWriter writer(path);
    QPainter painter(&writer);
    painter.drawImage(QRect(0, 0, 4000, 1000), picture);
}

bool WriteLockedPdf(const QString& source, const QString& path) {
    const QString qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    if (qpdf.isEmpty()) return false;
    QProcess::execute(
        qpdf, {QStringLiteral("--encrypt"), QStringLiteral("secret"), QStringLiteral("owner"),
               QStringLiteral("256"), QStringLiteral("--"), source, path});
    return QFile::exists(path);
}

}  // namespace orv::test
