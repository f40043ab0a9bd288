// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/AudioProbe.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

namespace orv::test {

namespace {

// Reads audio files back with outside tools: ffprobe's JSON output gives the codec, the length and
// the chapters, and a Python script run with mutagen dumps the tags and Opus pictures as JSON. Run
// starts a program and returns its standard output, or an empty array when the program does not
// finish within 60 seconds. Parsing that empty array gives an empty JSON object, which Probe
// reports as not ok. TagText and Covers flatten the mutagen JSON into strings that tests can
// compare. The script sends binary values such as cover data as base64, so only their decoded
// sizes are reported.
QByteArray Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) return {};
    return process.readAllStandardOutput();
}

// The tags as mutagen sees them: MP4 items by their keys, Vorbis comments
// by their upper-case names, each a list; and the pictures of an Opus file.
constexpr char kMutagen[] = R"(
import base64, json, sys
from mutagen.flac import Picture
path = sys.argv[1]
out = {"tags": {}, "pictures": []}
def text(v):
    if isinstance(v, tuple): return list(v)
    if isinstance(v, bytes): return base64.b64encode(bytes(v)).decode()
    return v
if path.endswith(".m4b"):
    from mutagen.mp4 import MP4, MP4Cover, MP4FreeForm
    for key, values in MP4(path).tags.items():
        out["tags"][key] = [
            bytes(v).decode() if isinstance(v, MP4FreeForm) else
            {"png": v.imageformat == MP4Cover.FORMAT_PNG, "data": text(v)}
            if isinstance(v, MP4Cover) else text(v) for v in values]
else:
    from mutagen.oggopus import OggOpus
    for key, value in OggOpus(path).tags:
        if key.upper() == "METADATA_BLOCK_PICTURE":
            p = Picture(base64.b64decode(value))
            out["pictures"].append({"type": p.type, "mime": p.mime, "width": p.width,
                                    "height": p.height, "data": text(p.data)})
        else:
            out["tags"].setdefault(key.upper(), []).append(value)
print(json.dumps(out))
)";

}  // namespace

Probed Probe(const QString& path) {
    Probed probed;
    const QJsonObject o =
        QJsonDocument::fromJson(
            Run(QStringLiteral("ffprobe"),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_chapters"),
                 QStringLiteral("-show_streams"), QStringLiteral("-show_format"),
                 QStringLiteral("-of"), QStringLiteral("json"), path}))
            .object();
    // An empty object means ffprobe failed or timed out, so ok stays false and the rest keeps its
    // defaults.
    if (o.isEmpty()) return probed;
    probed.ok = true;
    for (const QJsonValue& stream : o.value(QLatin1String("streams")).toArray()) {
        // Every audio stream overwrites the fields, so with several audio streams the last one's
        // values are kept.
        if (stream[QLatin1String("codec_type")].toString() != QLatin1String("audio")) continue;
        probed.codec = stream[QLatin1String("codec_name")].toString();
        probed.seconds =
            stream[QLatin1String("duration")].toString(QStringLiteral("-1")).toDouble();
    }
    if (probed.seconds < 0)
        probed.seconds =
            o[QLatin1String("format")][QLatin1String("duration")].toString().toDouble();
    for (const QJsonValue& c : o.value(QLatin1String("chapters")).toArray()) {
        // Chapter times are also strings in ffprobe's JSON; a chapter without a title tag gets "".
        probed.chapters.append({c[QLatin1String("tags")][QLatin1String("title")].toString(),
                                c[QLatin1String("start_time")].toString().toDouble(),
                                c[QLatin1String("end_time")].toString().toDouble()});
    }
    return probed;
}

QJsonObject MutagenTags(const QString& path) {
    return QJsonDocument::fromJson(Run(QStringLiteral("/usr/bin/python3"),
                                       {QStringLiteral("-c"), QString::fromLatin1(kMutagen), path}))
        .object();
}

QString TagText(const QJsonObject& read, const QString& key) {
    QStringList values;
    for (const QJsonValue& v : read[QLatin1String("tags")][key].toArray()) {
        // The script turns tuples, such as an MP4 track number, into JSON arrays; for example [2,
        // 3] becomes "2/3".
        if (v.isArray()) {
            QStringList parts;
            for (const QJsonValue& part : v.toArray()) parts << QString::number(part.toInt());
            values << parts.join(QLatin1Char('/'));
        } else {
            values << v.toString();
        }
    }
    // Several values join one per line; a missing key gives an empty array and so "".
    return values.join(QLatin1Char('\n'));
}

QStringList Covers(const QJsonObject& read) {
    QStringList covers;
    auto bytes = [](const QJsonValue& data) {
        // The script sends the data base64-encoded, so the decoded length is the picture's byte
        // count.
        return QByteArray::fromBase64(data.toString().toLatin1()).size();
    };
    for (const QJsonValue& c : read[QLatin1String("tags")][QLatin1String("covr")].toArray()) {
        // The script keeps only a PNG flag for MP4 covers, so any other format is reported as
        // image/jpeg.
        covers << QStringLiteral("%1 %2")
                      .arg(c[QLatin1String("png")].toBool() ? QStringLiteral("image/png")
                                                            : QStringLiteral("image/jpeg"))
                      .arg(bytes(c[QLatin1String("data")]));
    }
    for (const QJsonValue& p : read[QLatin1String("pictures")].toArray())
        covers << QStringLiteral("%1 %2")
                      .arg(p[QLatin1String("mime")].toString())
                      .arg(bytes(p[QLatin1String("data")]));
    return covers;
}

}  // namespace orv::test
