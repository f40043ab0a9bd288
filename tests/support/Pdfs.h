#pragma once

#include <QString>
#include <QStringList>

namespace orv::test {

// Writes a text PDF with one page per string.
void WriteTextPdf(const QString& path, const QStringList& pages);
// Writes a PDF whose one page holds only a picture of text.
void WriteImagePdf(const QString& path);
// Copies a PDF locked with a user password (qpdf); false when qpdf is missing.
bool WriteLockedPdf(const QString& source, const QString& path);
// Links the build's pdftotext into a program folder, as the build does.
void LinkPdfToText(const QString& programFolder);
// Links both of the build's tools, pdftotext and lame, into a program folder.
void LinkTools(const QString& programFolder);
// Skips the current test, or fails it on CI, when a tool is not installed.
#define ORV_REQUIRE_TOOL(found, what)                                \
    do {                                                             \
        if (!(found)) {                                              \
            if (qEnvironmentVariable("CI") == QLatin1String("true")) \
                FAIL() << what << " is not installed";               \
            GTEST_SKIP() << what << " is not installed";             \
        }                                                            \
    } while (0)

}  // namespace orv::test
