// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/AudioProbe.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

namespace orv::test {

namespace {

QByteArray Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) return {};
    return process.readAllStandardOutput();
}

// Debian's own Python, which has python3-mutagen whatever else is on PATH.
constexpr char kMutagenScript[] = R"(
import sys, json, base64, mutagen
from mutagen.mp4 import MP4
from mutagen.oggopus import OggOpus
from mutagen.flac import Picture
f = mutagen.File(sys.argv[1])
if f is None:
    print("{}"); sys.exit(0)
out = {"seconds": f.info.length}
tags = f.tags or {}
covers = []
if isinstance(f, MP4):
    for k, v in tags.items():
        if k == "covr":
            covers = [("image/png" if c.imageformat == 14 else "image/jpeg", len(bytes(c))) for c in v]
        elif k.startswith("----"):
            out[k] = [bytes(x).decode("utf-8", "replace") for x in v]
        elif k in ("trkn", "disk"):
            out[k] = ["%d/%d" % tuple(x) for x in v]
        else:
            out[k] = [str(x) for x in v]
elif isinstance(f, OggOpus):
    for k in tags.keys():
        if k.lower() == "metadata_block_picture":
            for b in tags[k]:
                p = Picture(base64.b64decode(b))
                covers.append((p.mime, len(p.data)))
        else:
            out[k.upper()] = list(tags[k])
else:
    for k, frame in tags.items():
        if k.startswith("APIC"):
            covers.append((frame.mime, len(frame.data)))
        elif hasattr(frame, "text"):
            out[k] = [str(x) for x in frame.text]
out["covers"] = ["%s %d" % c for c in covers]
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
    if (o.isEmpty()) return probed;
    probed.ok = true;
    for (const QJsonValue& stream : o.value(QLatin1String("streams")).toArray()) {
        if (stream[QLatin1String("codec_type")].toString() != QLatin1String("audio")) continue;
        probed.codec = stream[QLatin1String("codec_name")].toString();
        probed.seconds =
            stream[QLatin1String("duration")].toString(QStringLiteral("-1")).toDouble();
    }
    if (probed.seconds < 0)
        probed.seconds =
            o[QLatin1String("format")][QLatin1String("duration")].toString().toDouble();
    for (const QJsonValue& c : o.value(QLatin1String("chapters")).toArray()) {
        probed.chapters.append({c[QLatin1String("tags")][QLatin1String("title")].toString(),
                                c[QLatin1String("start_time")].toString().toDouble(),
                                c[QLatin1String("end_time")].toString().toDouble()});
    }
    return probed;
}

QJsonObject MutagenTags(const QString& path) {
    return QJsonDocument::fromJson(
               Run(QStringLiteral("/usr/bin/python3"),
                   {QStringLiteral("-c"), QString::fromLatin1(kMutagenScript), path}))
        .object();
}

QString TagText(const QJsonObject& tags, const QString& key) {
    QStringList values;
    for (const QJsonValue& v : tags.value(key).toArray()) values << v.toString();
    return values.join(QLatin1Char('\n'));
}

}  // namespace orv::test
