// SPDX-License-Identifier: GPL-3.0-or-later
// The listener's places: documents known by their key wherever they lie,
// places found again in a text whose positions moved, and one places file
// that survives damage, stays bounded and is shared by two writers.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <thread>

#include "document/Places.h"
#include "document/TextTidy.h"
#include "support/Printing.h"
#include "support/SavedOutput.h"

namespace orv {
namespace {

class PlacesTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QString write(const QString& name, const QByteArray& bytes) {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path(name);
    }
    QByteArray read(const QString& file) const {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    QJsonArray documents() const {
        return QJsonDocument::fromJson(read(places))
            .object()
            .value(QStringLiteral("documents"))
            .toArray();
    }

    QTemporaryDir dir;
    QString places = dir.filePath(QStringLiteral("state/orvalen/places.json"));
};

TEST_F(PlacesTest, AMovedDocumentKeepsItsPlaceAndAnEditedOneLosesIt) {
    // Longer than the part that is hashed, so an edit past it shows only in
    // the modification time.
    QByteArray bytes(kKeyedBytes + 1000, 'a');
    const QString book = write(QStringLiteral("book.txt"), bytes);
    PlaceStore store(places);
    const ListenerPlace place{1234, QStringLiteral("It was a dark night.")};
    ASSERT_TRUE(store.remember(book, place)) << store.problem().toStdString();
    EXPECT_TRUE(QFile::exists(places));  // its folders were made

    const QString moved = path(QStringLiteral("moved book.txt"));
    ASSERT_TRUE(QFile::rename(book, moved));
    std::optional<ListenerPlace> found = store.find(moved);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->position, 1234);
    EXPECT_EQ(found->opening, place.opening);
    // Read on from there, its entry moves with it.
    ASSERT_TRUE(store.remember(moved, place));
    EXPECT_EQ(documents().size(), 1);

    // The same size and the same first part, changed further on.
    bytes[kKeyedBytes + 10] = 'b';
    QFile file(moved);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                 QFileDevice::FileModificationTime));
    file.close();
    EXPECT_FALSE(store.find(moved));
    // Storing under its path replaces the entry of its old self.
    ASSERT_TRUE(store.remember(moved, ListenerPlace{7, QStringLiteral("Later.")}));
    EXPECT_EQ(documents().size(), 1);
    EXPECT_EQ(store.find(moved)->position, 7);

    // What cannot be read has no key, and nothing is stored for it.
    EXPECT_FALSE(KeyOfDocument(path(QStringLiteral("missing.pdf"))));
    EXPECT_FALSE(KeyOfDocument(dir.path()));
    EXPECT_FALSE(KeyOfDocument(QStringLiteral("/dev/null")));
    EXPECT_TRUE(store.remember(path(QStringLiteral("missing.pdf")), place));
    EXPECT_EQ(documents().size(), 1);
    EXPECT_TRUE(store.problem().isEmpty());

    // A store without a file keeps nothing and never fails.
    PlaceStore none{QString()};
    EXPECT_TRUE(none.remember(moved, place));
    EXPECT_FALSE(none.find(moved));
}

TEST_F(PlacesTest, APlaceIsFoundAgainWhenThePositionsMove) {
    const QString raw = QString::fromUtf8(test::SavedOutput(QStringLiteral("tidy-manual.txt")));
    const QString tidy = TidyText(raw);
    // On the page after a running head that tidy text leaves out.
    const qsizetype inRaw = raw.indexOf(QStringLiteral("A\ndatafile may hold"));
    ASSERT_GT(inRaw, 0);
    const ListenerPlace place = PlaceIn(raw, inRaw);
    EXPECT_TRUE(
        place.opening.startsWith(QStringLiteral("A datafile may hold comments too. 2 Drawing")))
        << place.opening.toStdString();
    EXPECT_EQ(FindPlace(raw, place), inRaw);
    const qsizetype inTidy = FindPlace(tidy, place);
    ASSERT_GE(inTidy, 0);
    EXPECT_NE(inTidy, inRaw);
    EXPECT_TRUE(tidy.mid(inTidy).startsWith(QLatin1Char('A')))
        << tidy.mid(inTidy, 40).toStdString();
    EXPECT_TRUE(tidy.mid(inTidy, 30).contains(QStringLiteral("datafile may hold")));

    // A word broken at a line end and joined again; and of two
    // occurrences, the one nearer the old place.
    const QString before =
        QStringLiteral("Go on. The sea-\nwall holds. Go on. The sea-\nwall holds.");
    const ListenerPlace second = PlaceIn(before, before.lastIndexOf(QStringLiteral("The")));
    EXPECT_EQ(second.opening, QStringLiteral("The sea- wall holds."));
    const QString after = QStringLiteral("Go on. The seawall holds. Go on. The seawall holds.");
    EXPECT_EQ(FindPlace(after, second), 33);
    EXPECT_EQ(FindPlace(after, ListenerPlace{0, second.opening}), 7);

    // An opening cut by a page's head that tidy text took away: its first
    // words still find it.
    const QString paged = QStringLiteral(
        "Before. The ship sailed at dawn and the\n\fTHE SALT MARSH 12\ncrew watched "
        "the harbour fade behind them until dark.");
    const ListenerPlace ship = PlaceIn(paged, 8);
    EXPECT_TRUE(ship.opening.contains(QStringLiteral("THE SALT MARSH 12 crew")));
    EXPECT_LE(ship.opening.size(), kOpeningLength);
    const QString joined = QStringLiteral(
        "Once more, then. Before. The ship sailed at dawn and the\ncrew watched the harbour "
        "fade behind them until dark.");
    EXPECT_EQ(FindPlace(joined, ship), joined.indexOf(QStringLiteral("The ship")));
    EXPECT_EQ(FindPlace(QStringLiteral("Nothing like it."), ship), -1);

    // A word heard mid-sentence keeps its sentence, and a bare number of a
    // table of contents the words after it.
    const QString contents = QStringLiteral("Contents\n\n1\n\nIntroduction (e.g. RTTI) here.");
    EXPECT_EQ(PlaceIn(contents, contents.indexOf(QStringLiteral("RTTI"))).opening,
              QStringLiteral("1 Introduction (e.g. RTTI) here."));
}

TEST_F(PlacesTest, ADamagedFileIsSetAsideAndPlacesStartAfresh) {
    const QString book = write(QStringLiteral("book.txt"), "Some words.");
    QDir().mkpath(path(QStringLiteral("state/orvalen")));
    const QByteArray damaged = "{\"documents\": [{\"path\": 3";
    {
        QFile file(places);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }
    PlaceStore store(places);
    EXPECT_FALSE(store.find(book));
    EXPECT_TRUE(store.problem().contains(places + QStringLiteral(".damaged")))
        << store.problem().toStdString();
    EXPECT_EQ(read(places + QStringLiteral(".damaged")), damaged);
    ASSERT_TRUE(store.remember(book, ListenerPlace{6, QStringLiteral("words.")}));
    EXPECT_TRUE(store.problem().isEmpty());  // said once
    EXPECT_EQ(store.find(book)->position, 6);

    // Valid JSON of the wrong shape is damage too; the earlier damaged file
    // stays as it was.
    {
        QFile file(places);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[1, 2]");
    }
    EXPECT_TRUE(store.remember(book, ListenerPlace{0, QStringLiteral("Some words.")}));
    EXPECT_TRUE(store.problem().contains(QStringLiteral(".damaged-2")))
        << store.problem().toStdString();
    EXPECT_EQ(read(places + QStringLiteral(".damaged")), damaged);
    EXPECT_EQ(documents().size(), 1);
}

TEST_F(PlacesTest, AThousandDocumentsAreKeptAndTheLeastRecentlyStoredGo) {
    const QString oldest = write(QStringLiteral("oldest.txt"), "Oldest.");
    const QString older = write(QStringLiteral("older.txt"), "Older.");
    const QString newest = write(QStringLiteral("newest.txt"), "Newest.");
    PlaceStore store(places);
    ASSERT_TRUE(store.remember(oldest, ListenerPlace{1, QStringLiteral("ldest.")}));
    ASSERT_TRUE(store.remember(older, ListenerPlace{2, QStringLiteral("lder.")}));

    // Documents stored between the two, up to the limit.
    QJsonArray list = documents();
    ASSERT_EQ(list.size(), 2);
    const QJsonObject model = list.at(0).toObject();
    for (int i = 0; i < PlaceStore::kMaxDocuments - 2; ++i) {
        QJsonObject other = model;
        other[QStringLiteral("path")] = QStringLiteral("/books/%1.pdf").arg(i);
        other[QStringLiteral("size")] = 100000 + i;
        list.insert(1, other);
    }
    {
        QFile file(places);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(QJsonObject{{QStringLiteral("documents"), list}}).toJson());
    }
    ASSERT_TRUE(store.find(oldest));

    ASSERT_TRUE(store.remember(newest, ListenerPlace{3, QStringLiteral("ewest.")}));
    EXPECT_EQ(documents().size(), PlaceStore::kMaxDocuments);
    EXPECT_FALSE(store.find(oldest));
    EXPECT_TRUE(store.find(older));
    EXPECT_TRUE(store.find(newest));
}

TEST_F(PlacesTest, TwoWritersAtOnceKeepEachOthersPlaces) {
    constexpr int kEach = 15;
    QStringList books;
    for (int i = 0; i < 2 * kEach; ++i) {
        books << write(QStringLiteral("book %1.txt").arg(i), QByteArray::number(i));
    }
    // Each writer a store of its own, as the window and a terminal have.
    auto writer = [&](int first) {
        PlaceStore store(places);
        for (int i = first; i < first + kEach; ++i) {
            EXPECT_TRUE(store.remember(books[i], ListenerPlace{i, QString::number(i)}))
                << store.problem().toStdString();
        }
    };
    std::thread one(writer, 0);
    std::thread two(writer, kEach);
    one.join();
    two.join();
    PlaceStore reader(places);
    for (int i = 0; i < books.size(); ++i) {
        const std::optional<ListenerPlace> found = reader.find(books[i]);
        ASSERT_TRUE(found) << i;
        EXPECT_EQ(found->position, i);
    }
}

}  // namespace
}  // namespace orv
