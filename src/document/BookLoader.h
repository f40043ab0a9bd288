// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <utility>

#include "document/Book.h"

namespace orv {

class CoverJob;
class PandocJob;
class PdfTextJob;
struct PandocOutcome;
struct PdfText;
struct ToolRun;

// Loads a document into a Book, as a job beside the event loop. It alone
// decides what the document is read as (KindOf), the tools that read it
// and their time limits, whether tidying applies, and where the chapters
// come from:
// - a PDF is read by PdfTextJob (pdftotext in ranges at once, pdfinfo for
//   its title, author and pages), while pdftohtml reads its outline within
//   PdfOutlineLimitMs; an outline that fails or runs out of time leaves the
//   book without chapters and with a note, never without its text; asked
//   for the outline without the text, only pdftohtml runs;
// - the kinds pandoc reads are read by PandocJob, an EPUB part by part from
//   its spine, and have their headings for chapters;
// - text has none.
// Asked for the cover, the document's own picture is found beside the text
// (CoverJob: a PDF's first page drawn by pdftoppm); one that cannot be had
// leaves the book without it, saying why in coverProblem, never without
// its text.
// textCame() brings the raw text as it comes (a PDF's first pages, an
// EPUB's first part at once),
// then loaded() the whole book, or failed() says why there is none. Each
// comes from the event loop, never from inside start(). A new start(),
// stop() or the loader's end ends the load under way and its tools; the
// first two then fail it as stopped.
class BookLoader : public QObject {
    Q_OBJECT

public:
    explicit BookLoader(QString programFolder, QObject* parent = nullptr);
    ~BookLoader() override;

    void start(const QString& path, const LoadOptions& options);
    void stop();
    bool running() const;
    // The document being loaded; "" when none is.
    QString document() const;

    // What the document will be read as: for a caller that offers choices
    // (the tidy box) before it loads.
    static DocumentKind KindOf(const QString& path);
    // The tools a document of this kind needs, as (name, role) pairs: for a
    // caller's "what is missing" check before it starts anything.
    static QList<std::pair<QString, QString>> ToolsFor(DocumentKind kind);

signals:
    // The next part of the raw text, in order.
    void textCame(const QString& text);
    void loaded(const orv::Book& book);
    void failed(const orv::BookFailure& failure);

private:
    struct Load;
    void textEnded(const PdfText& text);
    void pandocEnded(const PandocOutcome& outcome);
    void outlineEnded(const ToolRun& run);
    void coverEnded(const CoverImage& cover, const QString& problem);
    void finish();

    QString programFolder_;
    PdfTextJob* text_ = nullptr;  // PDFs and text
    PandocJob* pandoc_ = nullptr;
    CoverJob* cover_ = nullptr;
    std::unique_ptr<Load> load_;
};

}  // namespace orv
