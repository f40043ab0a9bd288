// SPDX-License-Identifier: GPL-3.0-or-later
// Measures the listener's places file when it is full: how long finding a
// place and storing one take with 1,000 documents in it (each store reads
// the whole file again and writes it anew), how large the file is, and how
// long a document's key and the search for a place in a book's text take.
//
//   bench_places [ROUNDS]
//
// ROUNDS (default 50) is how many finds and stores are timed.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

#include "document/Places.h"

namespace {

double Milliseconds(const QElapsedTimer& timer) {
    return timer.nsecsElapsed() / 1e6;
}

QString WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "bench_places: cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    return path;
}

// A sentence of a book of about 680,000 characters, and the book.
QString Book() {
    QString text;
    for (int i = 0; text.size() < 680000; ++i) {
        text += QStringLiteral(
                    "The tide came in over the marsh for the %1th time that year, "
                    "and the gulls rose from the wall.%2")
                    .arg(i)
                    .arg(i % 12 == 11 ? QStringLiteral("\n\f") : QStringLiteral("\n"));
    }
    return text;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 50;
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "bench_places: no temporary folder\n");
        return 1;
    }
    const QString placesFile = dir.filePath(QStringLiteral("state/orvalen/places.json"));
    orv::PlaceStore store(placesFile);
    const int documents = orv::PlaceStore::kMaxDocuments;

    // Documents with paths and openings of a real library's length.
    QStringList paths;
    for (int i = 0; i < documents; ++i) {
        paths << WriteFile(
            dir.filePath(QStringLiteral("A book with a long title, volume %1.pdf").arg(i)),
            QByteArray("%PDF-1.4 document ") + QByteArray::number(i));
    }
    const orv::ListenerPlace place{
        123456, QStringLiteral("It was the kind of morning when the sea and the sky are one "
                               "grey, and the boats")};
    QElapsedTimer timer;
    timer.start();
    for (const QString& path : paths) {
        if (!store.remember(path, place)) {
            std::fprintf(stderr, "bench_places: %s\n", qPrintable(store.problem()));
            return 1;
        }
    }
    const double fill = Milliseconds(timer);

    // The oldest entry is found last in the file: the longest search.
    timer.restart();
    for (int i = 0; i < rounds; ++i) {
        if (!store.find(paths.first())) {
            std::fprintf(stderr, "bench_places: the place was not found\n");
            return 1;
        }
    }
    const double find = Milliseconds(timer) / rounds;
    timer.restart();
    for (int i = 0; i < rounds; ++i) store.remember(paths[i % documents], place);
    const double remember = Milliseconds(timer) / rounds;

    const QString big =
        WriteFile(dir.filePath(QStringLiteral("big.pdf")), QByteArray(8 * 1024 * 1024, 'x'));
    timer.restart();
    for (int i = 0; i < rounds; ++i) orv::KeyOfDocument(big);
    const double key = Milliseconds(timer) / rounds;

    // A place near the end of the book, looked for where it stood (the same
    // text) and after every position moved (the search through the whole).
    const QString book = Book();
    const orv::ListenerPlace late =
        orv::PlaceIn(book, book.lastIndexOf(QStringLiteral("The tide")));
    timer.restart();
    for (int i = 0; i < rounds; ++i) orv::FindPlace(book, late);
    const double same = Milliseconds(timer) / rounds;
    const QString shifted = QStringLiteral("A foreword of a few words.\n") + book;
    orv::ListenerPlace moved = late;
    moved.position = 0;  // the farthest it could have moved
    timer.restart();
    qsizetype found = -1;
    for (int i = 0; i < rounds; ++i) found = orv::FindPlace(shifted, moved);
    const double search = Milliseconds(timer) / rounds;

    std::printf("Places file with %d documents (%d rounds each)\n", documents, rounds);
    std::printf("  %-44s %.0f ms (%.2f ms a store)\n", "filling it, one store at a time:", fill,
                fill / documents);
    std::printf("  %-44s %.1f KB\n", "file size:", QFileInfo(placesFile).size() / 1024.0);
    std::printf("  %-44s %.2f ms\n", "finding a place (read, lock, parse):", find);
    std::printf("  %-44s %.2f ms\n", "storing a place (lock, read, write):", remember);
    std::printf("  %-44s %.2f ms\n", "key of an 8 MB document:", key);
    std::printf("  %-44s %.3f ms\n", "place in a 680,000-character text, in place:", same);
    std::printf("  %-44s %.2f ms (%s)\n", "place in that text, all positions moved:", search,
                found == late.position + 27 ? "found" : "NOT FOUND");
    return 0;
}
