#pragma once

#include <QString>
#include <QStringList>

namespace orv {

class Dialogs;

// The arguments that make the program folder's pdftotext write the PDF's
// text into the given text file: <folder>/pdftotext <pdf> <text file>. A
// relative PDF path that starts with a dash is given as "./-..." so the tool
// does not take it for an option.
QStringList PdfTextArguments(const QString& programFolder, const QString& pdfPath,
                             const QString& textPath);

// The text of a PDF document, extracted by pdftotext into a private
// temporary folder that is removed afterwards; nothing is written beside the
// PDF. "" when no text came out (the tool is missing, the file is not a PDF,
// it is protected by a password, or it holds only images). An unexpected
// failure is reported through the dialogs and the routine goes on.
QString ExtractPdfText(Dialogs& dialogs, const QString& programFolder, const QString& pdfPath);

}  // namespace orv
