// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

#include "document/CoverImage.h"
#include "document/DocumentKind.h"

namespace orv {

struct ToolRun;

// The cover picture an EPUB, DOCX or ODT holds:
// - an EPUB's is the image its package names as its cover (EPUB 3's
//   manifest item with the "cover-image" property, else the item EPUB 2's
//   <meta name="cover"> names), else a manifest image whose id or href
//   says "cover";
// - a DOCX's is its package thumbnail, else the picture its body starts
//   with when it comes before any text;
// - an ODT's is the picture its body starts with, likewise, else its
//   Thumbnails/thumbnail.png.
// Each picture goes through CoverFromBytes; when one is refused the next
// is tried; a guess (an image merely called a cover, a preview) that is
// refused is passed over without a word. An empty cover when the document
// holds none; an empty cover with the problem given when the one it names
// cannot be had (a damaged member, no picture). Other kinds have none.
CoverImage ArchiveCover(const QString& path, DocumentKind kind, QString* problem);

// <folder>/pdftoppm drawing the first page of the PDF 600 pixels high as
// <root>.jpg. A relative PDF path that starts with a dash is given as
// "./-...".
QStringList PdfCoverArguments(const QString& programFolder, const QString& pdfPath,
                              const QString& root);

// Finds a document's cover as a job beside the event loop: a PDF's first
// page drawn by pdftoppm within PdfCoverLimitMs(), the picture an archive
// holds (ArchiveCover) read away from the event loop. finished() comes from
// the event loop, never from inside start(); a cover that cannot be had
// finishes empty with the problem (pdftoppm missing, crashed, out of
// time). A new start(), stop() or the job's end ends the search under way
// and its tool without a word.
class CoverJob : public QObject {
    Q_OBJECT

public:
    explicit CoverJob(QString programFolder, QObject* parent = nullptr);
    ~CoverJob() override;

    // Whether documents of the kind can have a cover of their own.
    static bool Finds(DocumentKind kind);

    void start(const QString& path, DocumentKind kind, double toolTimeScale = 1.0);
    void stop();
    bool running() const { return run_ != nullptr; }

signals:
    // The cover (empty when there is none) and why there is none ("" when
    // the document simply has none).
    void finished(const orv::CoverImage& cover, const QString& problem);

private:
    struct Run;
    void startPdf(Run& run);
    void pdfEnded(const ToolRun& tool);
    void end(const CoverImage& cover, const QString& problem);
    void endLater(const QString& problem);

    QString programFolder_;
    std::unique_ptr<Run> run_;
    quint64 serial_ = 0;  // tells the current run's signals from an ended one's
};

}  // namespace orv
