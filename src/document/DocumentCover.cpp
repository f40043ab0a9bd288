// SPDX-License-Identifier: GPL-3.0-or-later
// A document's own cover picture: the one its archive names, or a PDF's
// first page as pdftoppm draws it.

#include "document/DocumentCover.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QHash>
#include <QTimer>
#include <QXmlStreamReader>
#include <QtConcurrent/QtConcurrentRun>
#include <utility>

#include "core/Failure.h"
#include "core/FileUtil.h"
#include "core/ToolJob.h"
#include "document/EpubParts.h"
#include "document/ToolLimits.h"
#include "document/ZipReader.h"

namespace orv {

namespace {

// A package document or body is read this far at most: a cover worth the
// name is named, or comes, long before.
constexpr qint64 kMostPartBytes = 16 * 1024 * 1024;

// Gives the member's folder within the archive: "OEBPS/content.opf" gives "OEBPS". A member at the
// root gives "".
QString FolderOf(const QString& member) {
    const qsizetype slash = member.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : member.left(slash);
}

// A link with a scheme, or a data: URI, names nothing inside the archive, so it is never a member.
bool IsExternal(const QString& href) {
    return href.contains(QLatin1String("://")) || href.startsWith(QLatin1String("data:"));
}

// Tries the archive's members in order: the first that is a picture is the
// cover; when none is, the first one's problem is told.
class Candidates {
public:
    // Holds the ZipReader by reference, so it must not outlive it. ArchiveCover keeps both on its
    // stack, the reader made first.
    Candidates(const ZipReader& zip, const QString& path) : zip_(zip), path_(path) {}

    // True once a cover is found. A guess (a preview, an image called a
    // cover) that fails is passed over without a word.
    bool tryMember(const QString& member, bool guess = false) {
        // An empty name comes from an external or unresolved link and is skipped without a
        // problem. Each member is tried once, even when several passes name it.
        if (member.isEmpty() || tried_.contains(member)) return false;
        tried_ << member;
        const QString what =
            QCoreApplication::translate("Orvalen", "the cover image %1 in %2").arg(member, path_);
        QString why;
        const qint64 index = zip_.find(member);
        std::optional<CoverImage> found;
        if (index < 0) {
            why = QCoreApplication::translate("Orvalen", "%1 is missing").arg(what);
        } else if (const auto data = zip_.read(index, kMostCoverBytes, &why)) {
            found = CoverFromBytes(*data, &why, what);
        } else {
            why = QCoreApplication::translate("Orvalen", "%1 cannot be read (%2)").arg(what, why);
        }
        if (found) {
            cover_ = std::move(*found);
            return true;
        }
        // Only the first problem of a named candidate is kept. A later one would hide the reason
        // the document's own choice failed.
        if (problem_.isEmpty() && !guess) problem_ = why;
        return false;
    }
    CoverImage cover() const { return cover_; }
    // Once a cover is found, any problem met on the way no longer counts.
    QString problem() const { return cover_.isEmpty() ? problem_ : QString(); }

private:
    const ZipReader& zip_;
    QString path_;
    QStringList tried_;
    CoverImage cover_;
    QString problem_;
};

// Reads the start of a part, at most kMostPartBytes. Parts are XML read as a stream, so a cut end
// only stops the reading early.
QByteArray ReadPart(const ZipReader& zip, const QString& member) {
    return zip.readStart(zip.find(member), kMostPartBytes);
}

// The value of the attribute of that local name, whatever its prefix.
QString Attribute(const QXmlStreamAttributes& attributes, QLatin1String name) {
    // Compares local names only, so "r:embed" and "embed" both match. The first match wins.
    for (const QXmlStreamAttribute& attribute : attributes) {
        if (attribute.name() == name) return attribute.value().toString();
    }
    return {};
}

// Three passes, best first, each returning at the first picture. The item marked cover-image (EPUB
// 3) comes first. Then the item whose id the meta cover names (EPUB 2). Last, items that only look
// like a cover.
void EpubCover(const ZipReader& zip, Candidates& candidates) {
    const qint64 package = FindEpubPackage(zip);
    if (package < 0) return;
    struct Item {
        QString id, href, mediaType;
        QStringList properties;
    };
    QList<Item> manifest;
    QString metaCover;
    QXmlStreamReader xml(zip.readStart(package, kMostPartBytes));
    // atEnd() also turns true on an XML error, so a damaged package gives what was read before the
    // error.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        const auto attributes = xml.attributes();
        if (xml.name() == QLatin1String("item")) {
            manifest.append({attributes.value(QLatin1String("id")).toString(),
                             attributes.value(QLatin1String("href")).toString(),
                             attributes.value(QLatin1String("media-type")).toString(),
                             attributes.value(QLatin1String("properties"))
                                 .toString()
                                 .split(QLatin1Char(' '), Qt::SkipEmptyParts)});
        } else if (xml.name() == QLatin1String("meta") &&
                   attributes.value(QLatin1String("name")) == QLatin1String("cover")) {
            metaCover = attributes.value(QLatin1String("content")).toString();
        }
    }
    // Manifest hrefs are relative to the package document, so they are resolved from its folder.
    const QString base = FolderOf(zip.name(package));
    // An external href gives "", which tryMember passes over.
    const auto member = [&](const Item& item) {
        return IsExternal(item.href) ? QString() : ResolveEpubLink(base, item.href);
    };
    for (const Item& item : manifest) {
        if (item.properties.contains(QLatin1String("cover-image")) &&
            candidates.tryMember(member(item)))
            return;
    }
    for (const Item& item : manifest) {
        if (!metaCover.isEmpty() && item.id == metaCover && candidates.tryMember(member(item)))
            return;
    }
    // A book that names none may still say which is its cover.
    for (const Item& item : manifest) {
        // These are guesses: only image media types, with "cover" in the id or href in any case,
        // and no problem is told when one fails.
        const bool says = item.id.contains(QLatin1String("cover"), Qt::CaseInsensitive) ||
                          item.href.contains(QLatin1String("cover"), Qt::CaseInsensitive);
        if (says && item.mediaType.startsWith(QLatin1String("image/")) &&
            candidates.tryMember(member(item), true))
            return;
    }
}

// A part's relationships (an OPC .rels member) to members of the archive,
// their targets resolved from the part's folder.
struct Relationship {
    QString id, type, member;
};
// Targets in the External mode, or with a scheme, are left out. A target starting with "/" is
// taken from the archive's root; any other from the folder given as base.
QList<Relationship> Relationships(const ZipReader& zip, const QString& rels, const QString& base) {
    QList<Relationship> found;
    QXmlStreamReader xml(ReadPart(zip, rels));
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("Relationship")) continue;
        const auto attributes = xml.attributes();
        const QString target = attributes.value(QLatin1String("Target")).toString();
        if (attributes.value(QLatin1String("TargetMode")) == QLatin1String("External") ||
            IsExternal(target))
            continue;
        found.append({attributes.value(QLatin1String("Id")).toString(),
                      attributes.value(QLatin1String("Type")).toString(),
                      target.startsWith(QLatin1Char('/')) ? ResolveEpubLink({}, target.mid(1))
                                                          : ResolveEpubLink(base, target)});
    }
    return found;
}

// The picture a DOCX body starts with, before any text: its relationship id.
QString FirstDocxPicture(const ZipReader& zip) {
    // Walks the body in order. The first picture's relationship id is found through a DrawingML
    // blip's embed or a VML imagedata's id.
    QXmlStreamReader xml(ReadPart(zip, QStringLiteral("word/document.xml")));
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        const auto name = xml.name();
        if (name == QLatin1String("blip"))
            return Attribute(xml.attributes(), QLatin1String("embed"));
        if (name == QLatin1String("imagedata"))
            return Attribute(xml.attributes(), QLatin1String("id"));
        // A text run with anything but white space ends the search: a picture after text is no
        // cover. readElementText consumes the run.
        if (name == QLatin1String("t") &&
            !xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed().isEmpty())
            return {};
    }
    return {};
}

void DocxCover(const ZipReader& zip, Candidates& candidates) {
    // The package-level thumbnail is tried first, as a guess, since it is often a metafile that
    // CoverFromBytes refuses.
    for (const Relationship& r : Relationships(zip, QStringLiteral("_rels/.rels"), {})) {
        // Word's previews are often metafiles, which are no pictures here.
        if (r.type.endsWith(QLatin1String("/metadata/thumbnail")) &&
            candidates.tryMember(r.member, true))
            return;
    }
    const QString id = FirstDocxPicture(zip);
    if (id.isEmpty()) return;
    // Relationship ids belong to their part, so the body's id is looked up in the body's own
    // .rels, its targets resolved from "word".
    for (const Relationship& r : Relationships(zip, QStringLiteral("word/_rels/document.xml.rels"),
                                               QStringLiteral("word"))) {
        if (r.id == id) {
            // Not a guess: if the body's first picture fails, that problem is told.
            candidates.tryMember(r.member);
            return;
        }
    }
}

// The picture an ODT body starts with, before any text.
QString FirstOdtPicture(const ZipReader& zip) {
    // Nothing counts before the body element. Inside it, any non-blank characters end the search,
    // and an image's href (local name, any prefix) is resolved from the archive's root.
    QXmlStreamReader xml(ReadPart(zip, QStringLiteral("content.xml")));
    bool inBody = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("body")) inBody = true;
        if (!inBody) continue;
        if (xml.isCharacters() && !xml.isWhitespace()) return {};
        if (xml.isStartElement() && xml.name() == QLatin1String("image")) {
            const QString href = Attribute(xml.attributes(), QLatin1String("href"));
            return IsExternal(href) ? QString() : ResolveEpubLink({}, href);
        }
    }
    return {};
}

void OdtCover(const ZipReader& zip, Candidates& candidates) {
    // The body's first picture comes first and is not a guess. FirstOdtPicture gives "" when there
    // is none, and tryMember passes over "".
    if (candidates.tryMember(FirstOdtPicture(zip))) return;
    // Only then is the stored thumbnail tried, as a guess, so its failure says nothing.
    if (zip.find(QStringLiteral("Thumbnails/thumbnail.png")) >= 0)
        candidates.tryMember(QStringLiteral("Thumbnails/thumbnail.png"), true);
}

// Carries the result of ArchiveCover back from the worker thread in one value.
struct Found {
    CoverImage cover;
    QString problem;
};

Found FindArchiveCover(const QString& path, DocumentKind kind) {
    Found found;
    found.cover = ArchiveCover(path, kind, &found.problem);
    return found;
}

}  // namespace

// The problem is cleared first, so a kind without an archive cover gives an empty cover and "".
CoverImage ArchiveCover(const QString& path, DocumentKind kind, QString* problem) {
    if (problem) problem->clear();
    if (kind != DocumentKind::Epub && kind != DocumentKind::Docx && kind != DocumentKind::Odt)
        return {};
    const ZipReader zip(path);
    // An archive that cannot be opened is told as a problem with the reader's reason.
    if (!zip.isOpen()) {
        if (problem) {
            *problem =
                QCoreApplication::translate("Orvalen", "the cover of %1 could not be read (%2)")
                    .arg(path, zip.errorString());
        }
        return {};
    }
    Candidates candidates(zip, path);
    if (kind == DocumentKind::Epub) EpubCover(zip, candidates);
    if (kind == DocumentKind::Docx) DocxCover(zip, candidates);
    if (kind == DocumentKind::Odt) OdtCover(zip, candidates);
    // candidates.problem() is "" once a cover was found.
    if (problem) *problem = candidates.problem();
    return candidates.cover();
}

// Draws the first page only, 600 pixels high with the width kept in proportion, as JPEG. With
// -singlefile the output is root + ".jpg", with no page number; pdfEnded relies on this. A leading
// dash gets "./" so the path is not taken for an option.
QStringList PdfCoverArguments(const QString& programFolder, const QString& pdfPath,
                              const QString& root) {
    QString pdf = pdfPath;
    if (pdf.startsWith(u'-')) pdf.prepend(QStringLiteral("./"));
    return {JoinPath(programFolder, QStringLiteral("pdftoppm")),
            QStringLiteral("-f"),
            QStringLiteral("1"),
            QStringLiteral("-l"),
            QStringLiteral("1"),
            QStringLiteral("-scale-to-x"),
            QStringLiteral("-1"),
            QStringLiteral("-scale-to-y"),
            QStringLiteral("600"),
            QStringLiteral("-jpeg"),
            QStringLiteral("-singlefile"),
            pdf,
            root};
}

// One start's state; resetting run_ ends it and drops its scratch folder, tool and watcher.
struct CoverJob::Run {
    ~Run() {
        // A tool that is telling of its end right now goes once it is done
        // telling; one still running is ended. A search still under way
        // goes on alone, and its result with it.
        if (tool && !tool->running()) tool.release()->deleteLater();
    }
    QString path;
    double scale = 1.0;
    std::unique_ptr<ScratchFolder> folder;  // where pdftoppm draws
    std::unique_ptr<ToolJob> tool;
    std::unique_ptr<QFutureWatcher<Found>> watcher;
};

CoverJob::CoverJob(QString programFolder, QObject* parent)
    : QObject(parent), programFolder_(std::move(programFolder)) {}

CoverJob::~CoverJob() = default;

// The kinds that may carry a picture of their own; any other ends with neither cover nor problem.
bool CoverJob::Finds(DocumentKind kind) {
    return kind == DocumentKind::Pdf || kind == DocumentKind::Epub || kind == DocumentKind::Docx ||
           kind == DocumentKind::Odt;
}

void CoverJob::start(const QString& path, DocumentKind kind, double toolTimeScale) {
    // stop() raises serial_, so callbacks of an earlier run find it changed and do nothing.
    // Example: run A gets serial 1; a new start gives 2; A's late finished sees 2 ≠ 1 and returns.
    stop();
    run_ = std::make_unique<Run>();
    run_->path = path;
    run_->scale = toolTimeScale;
    const quint64 serial = ++serial_;
    if (kind == DocumentKind::Pdf) {
        startPdf(*run_);
    } else if (Finds(kind)) {
        // Checking a picture means decoding it: away from the event loop.
        run_->watcher = std::make_unique<QFutureWatcher<Found>>();
        QFutureWatcher<Found>* watcher = run_->watcher.get();
        connect(watcher, &QFutureWatcher<Found>::finished, this, [this, serial, watcher] {
            if (serial_ != serial || !run_) return;
            const Found found = watcher->result();
            // It is telling of its end right now: it goes once it is done.
            run_->watcher.release()->deleteLater();
            end(found.cover, found.problem);
        });
        // FindArchiveCover runs on Qt's thread pool with copies of path and kind; only the
        // finished slot touches run_.
        watcher->setFuture(QtConcurrent::run(FindArchiveCover, path, kind));
    } else {
        // Even with nothing to do, the end comes from the event loop, never from inside start().
        endLater(QString());
    }
}

void CoverJob::startPdf(Run& run) {
    const QString unreadable = UnreadableReason(run.path);
    if (!unreadable.isEmpty()) {
        endLater(QCoreApplication::translate("Orvalen", "the cover of %1 could not be drawn (%2)")
                     .arg(run.path, unreadable));
        return;
    }
    const QString missing =
        ToolProblem(programFolder_, QStringLiteral("pdftoppm"),
                    QLatin1String(QT_TRANSLATE_NOOP("Orvalen", "the page drawer")));
    if (!missing.isEmpty()) {
        endLater(missing);
        return;
    }
    // pdftoppm draws into a folder of our own, never beside the document;
    // those of runs that were killed outright go first.
    RemoveDeadScratchFolders(TemporaryFolder(), QStringLiteral("orvalen-cover-"));
    run.folder =
        std::make_unique<ScratchFolder>(TemporaryFolder(), QStringLiteral("orvalen-cover-XXXXXX"));
    if (!run.folder->isValid()) {
        endLater(QCoreApplication::translate(
                     "Orvalen", "no temporary folder could be made in %1 for the cover (%2)")
                     .arg(TemporaryFolder(), run.folder->errorString()));
        return;
    }
    run.tool = std::make_unique<ToolJob>();
    // The serial is captured so a finished signal of a replaced run is dropped.
    const quint64 serial = serial_;
    connect(run.tool.get(), &ToolJob::finished, this, [this, serial](const ToolRun& tool) {
        if (serial_ == serial && run_) pdfEnded(tool);
    });
    // The output root is "cover" in the scratch folder. The time limit comes from PdfCoverLimitMs,
    // scaled by toolTimeScale.
    run.tool->start(
        PdfCoverArguments(programFolder_, run.path, run.folder->filePath(QStringLiteral("cover"))),
        true, false, PdfCoverLimitMs(run.path, run.scale));
}

void CoverJob::pdfEnded(const ToolRun& tool) {
    const QString path = run_->path;
    // A failed, stopped or timed-out run is described against the same limit it ran under.
    const QString why =
        ToolRunProblem(QStringLiteral("pdftoppm"), tool, PdfCoverLimitMs(path, run_->scale));
    if (!why.isEmpty()) {
        end({}, QCoreApplication::translate("Orvalen", "the cover of %1 could not be drawn (%2)")
                    .arg(path, why));
        return;
    }
    // The name -singlefile gives the root "cover"; a run that succeeded but wrote nothing is told
    // apart.
    const QString drawn = run_->folder->filePath(QStringLiteral("cover.jpg"));
    if (!FileExists(drawn)) {
        end({}, QCoreApplication::translate("Orvalen",
                                            "pdftoppm drew no first page of %1 for its cover")
                    .arg(path));
        return;
    }
    QString problem;
    std::optional<CoverImage> cover;
    try {
        // Reading one byte past the limit lets CoverFromBytes refuse an oversized drawing by size.
        cover = CoverFromBytes(
            ReadFileBytes(drawn, kMostCoverBytes + 1), &problem,
            QCoreApplication::translate("Orvalen", "the first page of %1, drawn for its cover,")
                .arg(path));
    } catch (const Failure& failure) {
        problem = QCoreApplication::translate(
                      "Orvalen", "the first page of %1, drawn for its cover, cannot be read (%2)")
                      .arg(path, failure.description());
    }
    // A refused or unreadable drawing gives an empty cover with its problem.
    end(cover.value_or(CoverImage()), problem);
}

void CoverJob::endLater(const QString& problem) {
    // A zero-time single shot delivers the end from the event loop. The serial check drops it when
    // stop() or a new start() came first.
    QTimer::singleShot(0, this, [this, serial = serial_, problem] {
        if (serial_ == serial && run_) end({}, problem);
    });
}

void CoverJob::end(const CoverImage& cover, const QString& problem) {
    // run_ is cleared before the signal, so a slot that calls start() again begins with no run of
    // this one left.
    run_.reset();
    emit finished(cover, problem);
}

void CoverJob::stop() {
    // Raising the serial turns every pending callback of the old run into nothing. Stopping emits
    // no finished.
    ++serial_;
    run_.reset();
}

}  // namespace orv
