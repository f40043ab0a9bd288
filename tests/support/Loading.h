// SPDX-License-Identifier: GPL-3.0-or-later
// Waiting for the document layer's jobs, as a test does: the program itself
// only ever hears their signals.
#pragma once

#include <gtest/gtest.h>

#include <QtCore/qtestsupport_core.h>
#include <optional>

#include "core/ErrorReport.h"
#include "document/BookLoader.h"
#include "document/PdfText.h"

namespace orv::test {

// How long a test waits for a document before it gives up on it.
inline constexpr int kDocumentWaitMs = 5 * 60 * 1000;

// The text job's result for the document, its failed statements shown
// through the dialogs, as the window shows them.
inline PdfText ExtractText(Dialogs& dialogs, const QString& programFolder, const QString& path,
                           int limitMs = kPandocTimeLimitMs, int limitMb = kPandocMemoryLimitMb) {
    PdfTextJob job(programFolder);
    QObject::connect(&job, &PdfTextJob::stepFailed,
                     [&](const StepFailure& failure) { ReportError(dialogs, failure); });
    job.setLimits(limitMs, limitMb);
    std::optional<PdfText> result;
    QObject::connect(&job, &PdfTextJob::finished, [&](const PdfText& text) { result = text; });
    job.start(path);
    if (!QTest::qWaitFor([&] { return result.has_value(); }, kDocumentWaitMs)) {
        ADD_FAILURE() << "the text of " << path.toStdString() << " did not come";
        job.stop();  // finishes as stopped
    }
    return *result;
}

// What the book loader made of the document: the book, or why there is none.
struct Loaded {
    std::optional<Book> book;
    std::optional<BookFailure> failure;
};
inline Loaded LoadBook(const QString& programFolder, const QString& path,
                       const LoadOptions& options = {}) {
    BookLoader loader(programFolder);
    Loaded loaded;
    QObject::connect(&loader, &BookLoader::loaded, [&](const Book& book) { loaded.book = book; });
    QObject::connect(&loader, &BookLoader::failed,
                     [&](const BookFailure& failure) { loaded.failure = failure; });
    loader.start(path, options);
    if (!QTest::qWaitFor([&] { return loaded.book || loaded.failure; }, kDocumentWaitMs)) {
        ADD_FAILURE() << path.toStdString() << " did not load";
        loader.stop();  // fails as stopped
    }
    return loaded;
}

}  // namespace orv::test
