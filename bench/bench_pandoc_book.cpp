// SPDX-License-Identifier: GPL-3.0-or-later
// How long turning pandoc's JSON into a book takes, for a JSON file that
// pandoc wrote (bench_pandoc_book FILE.json). Prints figures only.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

#include "document/PandocBook.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_pandoc_book FILE.json\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QByteArray json = file.readAll();
    // The clock starts only once the whole file is in memory, so the figure covers the parse alone
    // and leaves out reading from disk.
    QElapsedTimer clock;
    clock.start();
    QString problem;
    const auto book = orv::ParsePandocJson(json, &problem);
    const qint64 ms = clock.elapsed();
    // An empty result means the parse failed; the reason in problem is printed as it stands and
    // the program exits with 1.
    if (!book) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 1;
    }
    // Each size is cast to long long so it matches %lld whatever type the container reports; the
    // JSON size is in millions of bytes.
    std::printf(
        "JSON %.1f MB -> text %lld characters, %lld chapters, notes %lld characters: "
        "%lld ms\n",
        json.size() / 1e6, static_cast<long long>(book->text.size()),
        static_cast<long long>(book->chapters.size()),
        static_cast<long long>(book->footnotes.size()), static_cast<long long>(ms));
    return 0;
}
