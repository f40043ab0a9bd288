// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the sample documents that ship in the program folder's Samples/
// folder: short PDFs about Orvalen in English, German and French, so a new
// user can try reading aloud at once.
//
//   make_samples OUTPUT_FOLDER
//
// Runs without a display (QT_QPA_PLATFORM=offscreen).

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>

namespace {

// One sample document. All strings are UTF-8 C strings. language becomes the html lang attribute,
// and html is the body content.
struct Sample {
    const char* fileName;
    const char* title;
    const char* language;
    const char* html;
};

// The non-ASCII letters in these literals come through correctly only if the source is saved as
// UTF-8, because Write decodes every field with fromUtf8.
const Sample kSamples[] = {
    {"About Orvalen.pdf", "About Orvalen", "en",
     "<h1>About Orvalen</h1>"
     "<p>Orvalen reads documents out loud. Choose a PDF file with the button beside the "
     "PDF File box, and its text appears in the large box below. Press Start Reading to "
     "hear it. The same button pauses the reading and resumes it.</p>"
     "<p>You can change the text before you listen: correct a word, remove a page "
     "header, or paste text from somewhere else. The voice, the volume and the speed of "
     "speech are chosen below the text and are remembered for the next time.</p>"
     "<p>Save Audio As MP3 turns the whole document into MP3 files in the folder you "
     "choose, so you can listen to it on a walk or in the car.</p>"
     "<h2>What it cannot do</h2>"
     "<p>Orvalen reads the text that a PDF holds as text. A scanned page is a picture of "
     "text, and a picture has no words to read. A document that is locked with a "
     "password cannot be opened either.</p>"},
    {"Orvalen auf Deutsch.pdf", "Orvalen auf Deutsch", "de",
     "<h1>Orvalen liest vor</h1>"
     "<p>Orvalen liest Dokumente laut vor. Wählen Sie eine PDF-Datei aus, und ihr Text "
     "erscheint im großen Feld. Mit „Start Reading“ beginnt das Vorlesen; derselbe Knopf "
     "hält es an und setzt es fort.</p>"
     "<p>Stimme, Lautstärke und Sprechgeschwindigkeit lassen sich jederzeit ändern. "
     "Wählen Sie für diesen Text eine deutsche Stimme, damit die Umlaute ä, ö und ü und "
     "das ß richtig klingen.</p>"
     "<p>Über „Save Audio As MP3“ wird das ganze Dokument als MP3-Datei gespeichert, zum "
     "Beispiel für unterwegs.</p>"},
    {"Orvalen en francais.pdf", "Orvalen en français", "fr",
     "<h1>Orvalen lit à voix haute</h1>"
     "<p>Orvalen lit vos documents à voix haute. Choisissez un fichier PDF : son texte "
     "s’affiche dans la grande zone de texte. Le bouton « Start Reading » commence la "
     "lecture ; le même bouton la met en pause et la reprend.</p>"
     "<p>La voix, le volume et la vitesse de la parole se règlent sous le texte. Pour ce "
     "document, choisissez une voix française : les accents é, è, à et ç seront bien "
     "prononcés.</p>"
     "<p>« Save Audio As MP3 » enregistre tout le document en fichiers MP3, à écouter où "
     "vous voulez.</p>"},
};

// Lays out the sample's HTML as an A4 PDF at folder/fileName. QTextDocument::print reports no
// errors, so success is judged only by whether the file exists afterwards.
bool Write(const QString& folder, const Sample& sample) {
    const QString path = folder + QLatin1Char('/') + QString::fromUtf8(sample.fileName);
    QPdfWriter writer(path);
    writer.setTitle(QString::fromUtf8(sample.title));
    writer.setCreator(QStringLiteral("Orvalen"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    // A 20 mm margin on every side leaves the text area of the A4 page.
    writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    // Sets the writer's resolution to 300 dpi.
    writer.setResolution(300);

    QTextDocument document;
    QFont font(QStringLiteral("DejaVu Sans"), 12);
    // Plain letters rather than ligatures, so the extracted text reads "file"
    // and not the single "fi" ligature character.
    font.setStyleStrategy(QFont::PreferNoShaping);
    document.setDefaultFont(font);
    // Passing both values to a single arg call fills %1 and %2 in one pass, so a percent sign
    // inside the HTML is not taken as a placeholder.
    document.setHtml(QStringLiteral("<html lang=\"%1\"><body>%2</body></html>")
                         .arg(QString::fromUtf8(sample.language), QString::fromUtf8(sample.html)));
    // Sets the document's title meta information to the sample title.
    document.setMetaInformation(QTextDocument::DocumentTitle, QString::fromUtf8(sample.title));
    document.print(&writer);
    return QFileInfo::exists(path);
}

}  // namespace

int main(int argc, char* argv[]) {
    // A GUI application object is needed before fonts and text layout can be used.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_samples OUTPUT_FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "make_samples: cannot create %s\n", argv[1]);
        return 1;
    }
    // Stops at the first sample that fails and returns 1; PDFs written before it stay in the
    // folder.
    for (const Sample& sample : kSamples) {
        if (!Write(folder, sample)) {
            std::fprintf(stderr, "make_samples: could not write %s\n", sample.fileName);
            return 1;
        }
    }
    return 0;
}
