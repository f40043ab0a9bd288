<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>Orvalen</name>
    <message>
        <source>PDF, EPUB, DOCX, ODT, HTML, Markdown, RTF or plain text</source>
        <translation>PDF, EPUB, DOCX, ODT, HTML, Markdown, RTF oder reiner Text</translation>
    </message>
    <message>
        <source>Document file path</source>
        <translation>Pfad der Dokumentdatei</translation>
    </message>
    <message>
        <source>The document to read: %1</source>
        <translation>Das vorzulesende Dokument: %1</translation>
    </message>
    <message>
        <source>Choose a document to read: %1</source>
        <translation>Wählen Sie ein Dokument zum Vorlesen: %1</translation>
    </message>
    <message>
        <source>Choose the document to read: %1 (Ctrl+O)</source>
        <translation>Das vorzulesende Dokument wählen: %1 (Strg+O)</translation>
    </message>
    <message>
        <source>Clear the text and the document file path</source>
        <translation>Den Text und den Pfad der Dokumentdatei leeren</translation>
    </message>
    <message>
        <source>What this program reads, saves and keeps, and its keys (F1)</source>
        <translation>Was dieses Programm liest, speichert und behält, und seine Tasten (F1)</translation>
    </message>
    <message>
        <source>Start &amp;Reading</source>
        <translation>&amp;Vorlesen starten</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>&amp;Resume</source>
        <translation>&amp;Fortsetzen</translation>
    </message>
    <message>
        <source>Reading…</source>
        <translation>Liest vor…</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Angehalten</translation>
    </message>
    <message>
        <source>Paused at: %1</source>
        <translation>Angehalten bei: %1</translation>
    </message>
    <message>
        <source>Finished reading</source>
        <translation>Vorlesen beendet</translation>
    </message>
    <message>
        <source>Stopped reading</source>
        <translation>Vorlesen abgebrochen</translation>
    </message>
    <message>
        <source>Choose a document first: PDF, EPUB, DOCX, ODT, HTML, Markdown, RTF or plain text</source>
        <translation>Wählen Sie zuerst ein Dokument: PDF, EPUB, DOCX, ODT, HTML, Markdown, RTF oder reiner Text</translation>
    </message>
    <message>
        <source>Chapter: %1</source>
        <translation>Kapitel: %1</translation>
    </message>
    <message>
        <source>This is the last chapter</source>
        <translation>Dies ist das letzte Kapitel</translation>
    </message>
    <message>
        <source>This text has no chapters</source>
        <translation>Dieser Text hat keine Kapitel</translation>
    </message>
    <message>
        <source>Top of the text</source>
        <translation>Anfang des Textes</translation>
    </message>
    <message>
        <source>Continuing at: %1</source>
        <translation>Weiter bei: %1</translation>
    </message>
    <message>
        <source>Continuing at: %1 (%2)</source>
        <translation>Weiter bei: %1 (%2)</translation>
    </message>
    <message>
        <source>The place in the document could not be kept: %1</source>
        <translation>Die Stelle im Dokument konnte nicht gemerkt werden: %1</translation>
    </message>
    <message>
        <source>The reading stopped: %1</source>
        <translation>Das Vorlesen brach ab: %1</translation>
    </message>
    <message>
        <source>: the document has no chapters (no headings of levels 1 and 2)</source>
        <translation>: das Dokument hat keine Kapitel (keine Überschriften der Ebenen 1 und 2)</translation>
    </message>
    <message>
        <source>: the outline could not be read</source>
        <translation>: die Gliederung konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>: the document has no chapters in its outline</source>
        <translation>: das Dokument hat keine Kapitel in seiner Gliederung</translation>
    </message>
    <message>
        <source>this command opens the window</source>
        <translation>dieser Befehl öffnet das Fenster</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; needs %2</source>
        <translation>Option »%1« braucht %2</translation>
    </message>
    <message>
        <source>from %1</source>
        <translation>ab %1</translation>
    </message>
    <message>
        <source>from %1 to %2</source>
        <translation>von %1 bis %2</translation>
    </message>
    <message>
        <source>save each document&apos;s speech as MP3 files, as the
window&apos;s &quot;Save Audio As MP3&quot; button does</source>
        <translation>die Sprache jedes Dokuments als MP3-Dateien speichern,
wie es die Schaltfläche „Audio als MP3 speichern“ tut</translation>
    </message>
    <message>
        <source>read DOCUMENT aloud through the sound server, or - for
standard input; the sentence last heard is kept as
the document&apos;s place</source>
        <translation>DOCUMENT über den Soundserver vorlesen, oder - für
die Standardeingabe; der zuletzt gehörte Satz wird
als Stelle des Dokuments behalten</translation>
    </message>
    <message>
        <source>with --speak, go on from the document&apos;s kept place
(where the last reading of it stopped); places are
kept in $XDG_STATE_HOME/orvalen/places.json
(~/.local/state/orvalen/places.json)</source>
        <translation>mit --speak an der behaltenen Stelle des Dokuments
weiterlesen (wo sein letztes Vorlesen endete); die
Stellen stehen in $XDG_STATE_HOME/orvalen/places.json
(~/.local/state/orvalen/places.json)</translation>
    </message>
    <message>
        <source>invalid stop time &apos;%1&apos; (a number of seconds, minutes or hours, as 90s, 30m or 1h, or chapter)</source>
        <translation>ungültige Haltezeit »%1« (eine Zahl von Sekunden, Minuten oder Stunden, wie 90s, 30m oder 1h, oder chapter)</translation>
    </message>
    <message>
        <source>with --speak, fade out and stop after WHEN of
listening (90s, 30m, 1h) or, with chapter, where
the next chapter starts; the place is kept</source>
        <translation>mit --speak nach WHEN Zuhören ausblenden und
anhalten (90s, 30m, 1h) oder, mit chapter, wo das
nächste Kapitel beginnt; die Stelle wird behalten</translation>
    </message>
    <message>
        <source>write the text that would be read to standard output</source>
        <translation>den Text, der vorgelesen würde, auf die
Standardausgabe schreiben</translation>
    </message>
    <message>
        <source>list the document&apos;s chapters (a PDF&apos;s outline, the
headings of the other kinds), one a line: level,
page (PDF only) and title, separated by tabs</source>
        <translation>die Kapitel des Dokuments auflisten (die Gliederung
eines PDF, die Überschriften der anderen Arten),
eines je Zeile: Ebene, Seite (nur PDF) und Titel,
durch Tabulatoren getrennt</translation>
    </message>
    <message>
        <source>list the installed voices, one a line: engine,
identifier, language and whether it can be saved
into files (yes or no), separated by tabs</source>
        <translation>die installierten Stimmen auflisten, eine je Zeile:
Engine, Kennung, Sprache und ob sie in Dateien
gespeichert werden kann (yes oder no), durch
Tabulatoren getrennt</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>einen Ordner</translation>
    </message>
    <message>
        <source>save audio files into DIR (default: the remembered
folder)</source>
        <translation>Audiodateien in DIR speichern (Vorgabe: der gemerkte
Ordner)</translation>
    </message>
    <message>
        <source>a voice</source>
        <translation>eine Stimme</translation>
    </message>
    <message>
        <source>a voice&apos;s identifier from --list-voices, or its name,
its language or part of its description (default:
the remembered voice)</source>
        <translation>die Kennung einer Stimme aus --list-voices, oder ihr
Name, ihre Sprache oder ein Teil ihrer Beschreibung
(Vorgabe: die gemerkte Stimme)</translation>
    </message>
    <message>
        <source>invalid volume &apos;%1&apos; (a whole number %2)</source>
        <translation>ungültige Lautstärke »%1« (eine ganze Zahl %2)</translation>
    </message>
    <message>
        <source>volume from 0 (silent) to 100 (default: remembered)</source>
        <translation>Lautstärke von 0 (stumm) bis 100 (Vorgabe: gemerkt)</translation>
    </message>
    <message>
        <source>invalid rate &apos;%1&apos; (a whole number %2)</source>
        <translation>ungültiges Tempo »%1« (eine ganze Zahl %2)</translation>
    </message>
    <message>
        <source>speed from -10 (slow) to 10 (fast) (default: remembered)</source>
        <translation>Tempo von -10 (langsam) bis 10 (schnell) (Vorgabe:
gemerkt)</translation>
    </message>
    <message>
        <source>leave out a PDF&apos;s running headers, footers and page
numbers and join words broken at line ends</source>
        <translation>Kopf- und Fußzeilen und Seitenzahlen eines PDF
weglassen und am Zeilenende getrennte Wörter
zusammenfügen</translation>
    </message>
    <message>
        <source>read a PDF&apos;s text as it stands (default: remembered)</source>
        <translation>den Text eines PDF so lesen, wie er steht (Vorgabe:
gemerkt)</translation>
    </message>
    <message>
        <source>invalid notes &apos;%1&apos; (skip, end or in-place)</source>
        <translation>ungültige Angabe für Anmerkungen »%1« (skip, end oder in-place)</translation>
    </message>
    <message>
        <source>where a document&apos;s notes are read: skip (not at
all), end (at the end of their chapter) or in-place
(where the text refers to them); a PDF&apos;s footnotes
go only with --tidy, and in-place leaves them where
they stand (default: remembered)</source>
        <translation>wo die Anmerkungen eines Dokuments gelesen werden:
skip (gar nicht), end (am Ende ihres Kapitels) oder
in-place (wo der Text auf sie verweist); die
Fußnoten eines PDF nur mit --tidy, und in-place
lässt sie, wo sie stehen (Vorgabe: gemerkt)</translation>
    </message>
    <message>
        <source>invalid split &apos;%1&apos; (chapters or pieces)</source>
        <translation>ungültige Aufteilung »%1« (chapters oder pieces)</translation>
    </message>
    <message>
        <source>chapters: one file per chapter of the document,
named &quot;NAME - 01 - TITLE.mp3&quot; (or .m4b, .opus);
pieces: for MP3, NAME.mp3, NAME2.mp3, ... of at
most 100000 characters each, for M4B and Opus the
whole book in one file, NAME.m4b or NAME.opus
(default: remembered); every file marks its chapters</source>
        <translation>chapters: eine Datei je Kapitel des Dokuments,
benannt „NAME - 01 - TITLE.mp3“ (oder .m4b, .opus);
pieces: für MP3 NAME.mp3, NAME2.mp3, ... von je
höchstens 100000 Zeichen, für M4B und Opus das
ganze Buch in einer Datei, NAME.m4b oder NAME.opus
(Vorgabe: gemerkt); jede Datei markiert ihre Kapitel</translation>
    </message>
    <message>
        <source>invalid format &apos;%1&apos; (mp3, m4b or opus)</source>
        <translation>ungültiges Format »%1« (mp3, m4b oder opus)</translation>
    </message>
    <message>
        <source>mp3 (lame), m4b: an M4B audiobook (ffmpeg), or opus
(opusenc, of opus-tools) (default: mp3)</source>
        <translation>mp3 (lame), m4b: ein M4B-Hörbuch (ffmpeg), oder opus
(opusenc, aus opus-tools) (Vorgabe: mp3)</translation>
    </message>
    <message>
        <source>a picture file</source>
        <translation>eine Bilddatei</translation>
    </message>
    <message>
        <source>put the picture FILE (JPEG or PNG) into every file
as its cover (default: the document&apos;s own, if any)</source>
        <translation>das Bild FILE (JPEG oder PNG) als Titelbild in jede
Datei legen (Vorgabe: das des Dokuments, falls es
eines hat)</translation>
    </message>
    <message>
        <source>invalid number of jobs &apos;%1&apos; (a whole number %2)</source>
        <translation>ungültige Anzahl von Aufträgen »%1« (eine ganze Zahl %2)</translation>
    </message>
    <message>
        <source>run at most N encoders at once (MP3 pieces, M4B or
Opus files) (default: one per core, or ORVALEN_JOBS
when that is fewer)</source>
        <translation>höchstens N Encoder zugleich laufen lassen
(MP3-Teile, M4B- oder Opus-Dateien) (Vorgabe: einer
je Kern, oder ORVALEN_JOBS, wenn das weniger sind)</translation>
    </message>
    <message>
        <source>with --save-mp3, leave out a document whose files
in the format and split asked for (for M4B and Opus
in pieces, the one file of the whole book) are all
there, whole and tagged as saved from it</source>
        <translation>mit --save-mp3 ein Dokument auslassen, dessen Dateien
im verlangten Format und in der verlangten Aufteilung
(für M4B und Opus in pieces die eine Datei des
ganzen Buchs) alle da sind, vollständig und als aus
ihm gespeichert markiert</translation>
    </message>
    <message>
        <source>a file</source>
        <translation>eine Datei</translation>
    </message>
    <message>
        <source>append one JSON line per document to FILE: its path,
status (saved, skipped, failed, stopped), audio files,
characters, seconds of audio and of work, and why
it failed; many runs can share one FILE</source>
        <translation>je Dokument eine JSON-Zeile an FILE anhängen: sein
Pfad, Status (saved, skipped, failed, stopped),
Audiodateien, Zeichen, Sekunden an Audio und an
Arbeit, und warum es misslang; viele Läufe können
sich eine FILE teilen</translation>
    </message>
    <message>
        <source>a file, or - for standard input</source>
        <translation>eine Datei, oder - für die Standardeingabe</translation>
    </message>
    <message>
        <source>save the documents FILE lists, one a line (- for
standard input), besides those named</source>
        <translation>die Dokumente speichern, die FILE auflistet, eines je
Zeile (- für die Standardeingabe), neben den
genannten</translation>
    </message>
    <message>
        <source>the --files-from list is separated by NULs (find
-print0), so names may hold line breaks</source>
        <translation>die Liste von --files-from ist durch NUL getrennt
(find -print0), so dürfen Namen Zeilenumbrüche
enthalten</translation>
    </message>
    <message>
        <source>say words as the list FILE tells (lines such as
&quot;Hermione = her MY oh nee&quot;); a line it cannot take
is told as FILE:LINE and passed over (default:
~/.config/orvalen/pronunciations.txt, then
pronunciations-LANG.txt there for the voice&apos;s
language LANG, such as de)</source>
        <translation>Wörter so sprechen, wie die Liste FILE sagt (Zeilen
wie „Hermione = her MY oh nee“); eine Zeile, die sie
nicht nehmen kann, wird als FILE:LINE gemeldet und
übergangen (Vorgabe:
~/.config/orvalen/pronunciations.txt, dann dort
pronunciations-LANG.txt für die Sprache LANG der
Stimme, etwa de)</translation>
    </message>
    <message>
        <source>with --text, write the text as the voice receives it:
with the pronunciation list applied</source>
        <translation>mit --text den Text so schreiben, wie die Stimme ihn
erhält: mit angewandter Ausspracheliste</translation>
    </message>
    <message>
        <source>display this help and exit</source>
        <translation>diese Hilfe anzeigen und beenden</translation>
    </message>
    <message>
        <source>output version information and exit</source>
        <translation>Versionsinformation anzeigen und beenden</translation>
    </message>
    <message>
        <source>--tidy and --no-tidy go with --save-mp3, --speak or --text</source>
        <translation>--tidy und --no-tidy gehören zu --save-mp3, --speak oder --text</translation>
    </message>
    <message>
        <source>--notes goes with --save-mp3, --speak or --text</source>
        <translation>--notes gehört zu --save-mp3, --speak oder --text</translation>
    </message>
    <message>
        <source>--split goes with --save-mp3</source>
        <translation>--split gehört zu --save-mp3</translation>
    </message>
    <message>
        <source>--format and --cover go with --save-mp3</source>
        <translation>--format und --cover gehören zu --save-mp3</translation>
    </message>
    <message>
        <source>--skip-existing, --report and --files-from go with --save-mp3</source>
        <translation>--skip-existing, --report und --files-from gehören zu --save-mp3</translation>
    </message>
    <message>
        <source>--null goes with --files-from</source>
        <translation>--null gehört zu --files-from</translation>
    </message>
    <message>
        <source>--resume goes with --speak</source>
        <translation>--resume gehört zu --speak</translation>
    </message>
    <message>
        <source>--stop-after goes with --speak</source>
        <translation>--stop-after gehört zu --speak</translation>
    </message>
    <message>
        <source>--as-spoken goes with --text</source>
        <translation>--as-spoken gehört zu --text</translation>
    </message>
    <message>
        <source>--pronunciations goes with --save-mp3, --speak or --text --as-spoken</source>
        <translation>--pronunciations gehört zu --save-mp3, --speak oder --text --as-spoken</translation>
    </message>
    <message>
        <source>--out, --voice, --volume and --rate go with --save-mp3 or --speak</source>
        <translation>--out, --voice, --volume und --rate gehören zu --save-mp3 oder --speak</translation>
    </message>
    <message>
        <source>--jobs goes with --save-mp3</source>
        <translation>--jobs gehört zu --save-mp3</translation>
    </message>
    <message>
        <source>the window opens one document; use --save-mp3 for several</source>
        <translation>das Fenster öffnet ein Dokument; für mehrere --save-mp3 verwenden</translation>
    </message>
    <message>
        <source>--save-mp3 needs at least one document</source>
        <translation>--save-mp3 braucht mindestens ein Dokument</translation>
    </message>
    <message>
        <source>--save-mp3 reads document files, not standard input</source>
        <translation>--save-mp3 liest Dokumentdateien, nicht die Standardeingabe</translation>
    </message>
    <message>
        <source>--speak reads one document (or - for standard input)</source>
        <translation>--speak liest ein Dokument (oder - für die Standardeingabe)</translation>
    </message>
    <message>
        <source>--out goes with --save-mp3</source>
        <translation>--out gehört zu --save-mp3</translation>
    </message>
    <message>
        <source>--resume goes on in a document file, not standard input</source>
        <translation>--resume setzt in einer Dokumentdatei fort, nicht in der Standardeingabe</translation>
    </message>
    <message>
        <source>--text reads one document file</source>
        <translation>--text liest eine Dokumentdatei</translation>
    </message>
    <message>
        <source>--out, --voice, --volume and --rate do not go with --text</source>
        <translation>--out, --voice, --volume und --rate gehören nicht zu --text</translation>
    </message>
    <message>
        <source>--chapters reads one document file</source>
        <translation>--chapters liest eine Dokumentdatei</translation>
    </message>
    <message>
        <source>--chapters takes no other options</source>
        <translation>--chapters nimmt keine weiteren Optionen</translation>
    </message>
    <message>
        <source>%1 takes no other arguments</source>
        <translation>%1 nimmt keine weiteren Argumente</translation>
    </message>
    <message>
        <source>unrecognized option &apos;%1&apos;</source>
        <translation>unbekannte Option »%1«</translation>
    </message>
    <message>
        <source>invalid option -- &apos;%1&apos;</source>
        <translation>ungültige Option -- »%1«</translation>
    </message>
    <message>
        <source>only one of %1 and %2 may be given</source>
        <translation>nur eine von %1 und %2 darf angegeben werden</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; requires an argument</source>
        <translation>Option »%1« verlangt ein Argument</translation>
    </message>
    <message>
        <source>Usage: %1 [DOCUMENT]
  or:  %1 --save-mp3 [OPTION]... DOCUMENT...
  or:  %1 --speak [--resume] [OPTION]... DOCUMENT
  or:  %1 --text [--tidy] [--notes=WHERE] [--as-spoken] DOCUMENT
  or:  %1 --chapters DOCUMENT
  or:  %1 --list-voices
Read documents aloud, or save them as audio: MP3, M4B audiobooks or Opus.
A DOCUMENT is a PDF, EPUB, DOCX, ODT, HTML, Markdown, RTF or plain text file
(all but PDF and text are read through pandoc).

With no option, open the window, showing DOCUMENT if one is given.

</source>
        <translation>Aufruf: %1 [DOCUMENT]
  oder: %1 --save-mp3 [OPTION]... DOCUMENT...
  oder: %1 --speak [--resume] [OPTION]... DOCUMENT
  oder: %1 --text [--tidy] [--notes=WHERE] [--as-spoken] DOCUMENT
  oder: %1 --chapters DOCUMENT
  oder: %1 --list-voices
Dokumente vorlesen oder als Audio speichern: MP3, M4B-Hörbücher oder Opus.
Ein DOCUMENT ist eine PDF-, EPUB-, DOCX-, ODT-, HTML-, Markdown-, RTF- oder
Textdatei (alle außer PDF und Text werden mit pandoc gelesen).

Ohne Option öffnet sich das Fenster, mit DOCUMENT, wenn eines angegeben ist.

</translation>
    </message>
    <message>
        <source>
Exit status is 0 when everything asked for was done, 1 when something failed,
2 for a mistake on the command line, and 128+N when signal N ended the run
(130 for Ctrl+C).
</source>
        <translation>
Der Exit-Status ist 0, wenn alles Verlangte getan wurde, 1, wenn etwas
misslang, 2 bei einem Fehler in der Befehlszeile und 128+N, wenn das Signal N
den Lauf beendete (130 für Strg+C).
</translation>
    </message>
    <message>
        <source>no voice matches &apos;%1&apos; (see --list-voices)</source>
        <translation>keine Stimme passt zu »%1« (siehe --list-voices)</translation>
    </message>
    <message>
        <source>the pronunciation list %1 does not exist; words are said as written</source>
        <translation>die Ausspracheliste %1 gibt es nicht; Wörter werden gesagt, wie sie geschrieben sind</translation>
    </message>
    <message>
        <source>no documents to save</source>
        <translation>keine Dokumente zu speichern</translation>
    </message>
    <message>
        <source>: the cover cannot be read: </source>
        <translation>: das Titelbild kann nicht gelesen werden: </translation>
    </message>
    <message>
        <source>: the list of documents could not be read: </source>
        <translation>: die Liste der Dokumente konnte nicht gelesen werden: </translation>
    </message>
    <message>
        <source>: the list of documents holds NUL characters, which no file name can; add --null to read a NUL-separated list (find -print0)</source>
        <translation>: die Liste der Dokumente enthält NUL-Zeichen, die kein Dateiname enthalten kann; mit --null wird eine durch NUL getrennte Liste gelesen (find -print0)</translation>
    </message>
    <message>
        <source>: the report cannot be written: </source>
        <translation>: der Bericht kann nicht geschrieben werden: </translation>
    </message>
    <message>
        <source>: skipped, its %1 %2 file(s) are already saved whole</source>
        <translation>: übersprungen, seine %1 %2-Datei(en) sind schon vollständig gespeichert</translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation>unterbrochen</translation>
    </message>
    <message>
        <source>everything was already done</source>
        <translation>alles war schon getan</translation>
    </message>
    <message>
        <source>standard input: </source>
        <translation>Standardeingabe: </translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>Standardeingabe</translation>
    </message>
    <message>
        <source>: there is no text to read</source>
        <translation>: es gibt keinen Text zum Vorlesen</translation>
    </message>
    <message>
        <source>Continuing at: </source>
        <translation>Weiter bei: </translation>
    </message>
    <message>
        <source>: the place kept for it is no longer in its text; reading from the start</source>
        <translation>: die dafür behaltene Stelle steht nicht mehr in seinem Text; es wird von vorn gelesen</translation>
    </message>
    <message>
        <source>Stopped as --stop-after asked</source>
        <translation>Angehalten, wie --stop-after verlangte</translation>
    </message>
    <message>
        <source>no voices are installed</source>
        <translation>es sind keine Stimmen installiert</translation>
    </message>
    <message>
        <source>Try &apos;orvalen --help&apos; for more information.</source>
        <translation>»orvalen --help« gibt weitere Informationen.</translation>
    </message>
    <message>
        <source>it is a named pipe that nothing reads from</source>
        <translation>es ist eine benannte Pipe, aus der nichts liest</translation>
    </message>
    <message>
        <source>only part of a line could be written</source>
        <translation>nur ein Teil einer Zeile konnte geschrieben werden</translation>
    </message>
    <message>
        <source>standard output: </source>
        <translation>Standardausgabe: </translation>
    </message>
    <message>
        <source>nothing was saved</source>
        <translation>nichts wurde gespeichert</translation>
    </message>
    <message>
        <source>not everything was saved</source>
        <translation>nicht alles wurde gespeichert</translation>
    </message>
    <message>
        <source>taking out the text...</source>
        <translation>der Text wird herausgelöst…</translation>
    </message>
    <message>
        <source>Pronunciations</source>
        <translation>Aussprache</translation>
    </message>
    <message>
        <source>Add a Pronunciation</source>
        <translation>Eine Aussprache hinzufügen</translation>
    </message>
    <message>
        <source>Edit the Pronunciation</source>
        <translation>Die Aussprache bearbeiten</translation>
    </message>
    <message>
        <source>%1, said as %2</source>
        <translation>%1, gesprochen als %2</translation>
    </message>
    <message>
        <source>%1, said as nothing</source>
        <translation>%1, gesprochen als nichts</translation>
    </message>
    <message>
        <source>(nothing)</source>
        <translation>(nichts)</translation>
    </message>
    <message>
        <source>case as written</source>
        <translation>Schreibung wie geschrieben</translation>
    </message>
    <message>
        <source>regular expression</source>
        <translation>regulärer Ausdruck</translation>
    </message>
    <message>
        <source>Write the words to say another way</source>
        <translation>Schreiben Sie die Wörter, die anders gesprochen werden sollen</translation>
    </message>
    <message>
        <source>Write how to say them, or tick “Say nothing”</source>
        <translation>Schreiben Sie, wie sie gesprochen werden, oder kreuzen Sie »Nichts sagen« an</translation>
    </message>
    <message>
        <source>The regular expression cannot be used: %1</source>
        <translation>Der reguläre Ausdruck ist nicht verwendbar: %1</translation>
    </message>
    <message>
        <source>This cannot be kept in the list: %1</source>
        <translation>Dies kann nicht in der Liste bleiben: %1</translation>
    </message>
    <message>
        <source>Choose an entry of the list first</source>
        <translation>Wählen Sie zuerst einen Eintrag der Liste</translation>
    </message>
    <message>
        <source>This entry says nothing: its words are skipped</source>
        <translation>Dieser Eintrag sagt nichts: seine Wörter werden übersprungen</translation>
    </message>
    <message>
        <source>%1. The entries are still here: OK tries again.</source>
        <translation>%1. Die Einträge sind noch da: OK versucht es erneut.</translation>
    </message>
    <message>
        <source>The pronunciation list was kept</source>
        <translation>Die Ausspracheliste wurde gespeichert</translation>
    </message>
    <message>
        <source>The pronunciation list was kept; the reading uses it from the next sentence</source>
        <translation>Die Ausspracheliste wurde gespeichert; das Vorlesen verwendet sie ab dem nächsten Satz</translation>
    </message>
    <message>
        <source>Added: %1</source>
        <translation>Hinzugefügt: %1</translation>
    </message>
    <message>
        <source>Removed: %1</source>
        <translation>Entfernt: %1</translation>
    </message>
    <message>
        <source>Changed: %1</source>
        <translation>Geändert: %1</translation>
    </message>
    <message>
        <source>Line %1 of the pronunciation list %2 was left out: %3</source>
        <translation>Zeile %1 der Ausspracheliste %2 wurde ausgelassen: %3</translation>
    </message>
    <message>
        <source>%1 lines of the pronunciation list %2 were left out: %3</source>
        <translation>%1 Zeilen der Ausspracheliste %2 wurden ausgelassen: %3</translation>
    </message>
    <message>
        <source>line %1, %2</source>
        <translation>Zeile %1, %2</translation>
    </message>
    <message>
        <source>Voice: %1</source>
        <translation>Stimme: %1</translation>
    </message>
    <message>
        <source>Voice: %1, from the next sentence</source>
        <translation>Stimme: %1, ab dem nächsten Satz</translation>
    </message>
    <message>
        <source>Save progress</source>
        <translation>Fortschritt des Speicherns</translation>
    </message>
    <message>
        <source>%p% done</source>
        <translation>%p % fertig</translation>
    </message>
    <message>
        <source>%p% done, %1</source>
        <translation>%p % fertig, %1</translation>
    </message>
    <message>
        <source>Saving %1: taking out the text</source>
        <translation>%1 wird gespeichert: der Text wird herausgelöst</translation>
    </message>
    <message>
        <source>Saving %1: part %2 of %3, %4% done</source>
        <translation>%1 wird gespeichert: Teil %2 von %3, %4 % fertig</translation>
    </message>
    <message>
        <source>Stopping the save...</source>
        <translation>Das Speichern wird abgebrochen…</translation>
    </message>
    <message>
        <source>Saved %1 in %2</source>
        <translation>%1 in %2 gespeichert</translation>
    </message>
    <message>
        <source>Saving was stopped; %1 kept</source>
        <translation>Das Speichern wurde abgebrochen; %1 behalten</translation>
    </message>
    <message>
        <source>Saving was stopped; %1 kept in %2</source>
        <translation>Das Speichern wurde abgebrochen; %1 in %2 behalten</translation>
    </message>
    <message>
        <source>Nothing was saved</source>
        <translation>Nichts wurde gespeichert</translation>
    </message>
    <message>
        <source>1 %1 file</source>
        <translation>1 %1-Datei</translation>
    </message>
    <message>
        <source>%1 %2 files</source>
        <translation>%1 %2-Dateien</translation>
    </message>
    <message>
        <source>no %1 files</source>
        <translation>keine %1-Dateien</translation>
    </message>
    <message>
        <source>A save is under way. Stop it and close?</source>
        <translation>Ein Speichern läuft. Abbrechen und schließen?</translation>
    </message>
    <message>
        <source>Finished and kept: %1.</source>
        <translation>Fertig und behalten: %1.</translation>
    </message>
    <message>
        <source>Finished and kept: %1, and %2 more.</source>
        <translation>Fertig und behalten: %1 und %2 weitere.</translation>
    </message>
    <message>
        <source>No %1 file is finished yet.</source>
        <translation>Noch keine %1-Datei ist fertig.</translation>
    </message>
    <message>
        <source>Save as: %1</source>
        <translation>Speichern als: %1</translation>
    </message>
    <message>
        <source>MP3</source>
        <translation>MP3</translation>
    </message>
    <message>
        <source>M4B audiobook</source>
        <translation>M4B-Hörbuch</translation>
    </message>
    <message>
        <source>Opus</source>
        <translation>Opus</translation>
    </message>
    <message>
        <source>The pronunciation list %1 cannot be read: %2</source>
        <translation>Die Ausspracheliste %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>es ist ein Ordner</translation>
    </message>
    <message>
        <source>it is too large to be a list</source>
        <translation>die Datei ist zu groß für eine Liste</translation>
    </message>
    <message>
        <source>The pronunciation list %1 cannot be written: %2</source>
        <translation>Die Ausspracheliste %1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made</source>
        <translation>der Ordner %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>the regular expression has no closing &apos;/&apos; followed by &apos;=&apos;</source>
        <translation>der reguläre Ausdruck hat kein schließendes »/«&#xa0;mit folgendem »=«</translation>
    </message>
    <message>
        <source>the regular expression is empty</source>
        <translation>der reguläre Ausdruck ist leer</translation>
    </message>
    <message>
        <source>there is no &apos;=&apos; between the words and how to say them</source>
        <translation>zwischen den Wörtern und ihrer Aussprache steht kein »=«</translation>
    </message>
    <message>
        <source>there are no words before &apos;=&apos;</source>
        <translation>vor »=«&#xa0;stehen keine Wörter</translation>
    </message>
    <message>
        <source>unknown option [%1]; the options are [case] and [skip]</source>
        <translation>unbekannte Option [%1]; die Optionen sind [case] und [skip]</translation>
    </message>
    <message>
        <source>nothing to say after &apos;=&apos;; write [skip] to say nothing</source>
        <translation>nach »=«&#xa0;steht nichts zum Sprechen; schreiben Sie [skip], um nichts zu sprechen</translation>
    </message>
    <message>
        <source>the regular expression is bad: %1 at character %2</source>
        <translation>der reguläre Ausdruck ist fehlerhaft: %1 bei Zeichen %2</translation>
    </message>
    <message>
        <source>There was not enough memory for this</source>
        <translation>Dafür war nicht genug Arbeitsspeicher frei</translation>
    </message>
    <message>
        <source>Invalid procedure call or argument</source>
        <translation>Ungültiger Prozeduraufruf oder ungültiges Argument</translation>
    </message>
    <message>
        <source>Invalid property value</source>
        <translation>Ungültiger Eigenschaftswert</translation>
    </message>
    <message>
        <source>Object variable not set</source>
        <translation>Objektvariable nicht festgelegt</translation>
    </message>
    <message>
        <source>Subscript out of range</source>
        <translation>Index außerhalb des gültigen Bereichs</translation>
    </message>
    <message>
        <source>No sound output device is available</source>
        <translation>Es ist kein Tonausgabegerät verfügbar</translation>
    </message>
    <message>
        <source>The speech engine espeak-ng could not be started (are its voice data installed?)</source>
        <translation>Die Sprachausgabe espeak-ng konnte nicht gestartet werden (sind ihre Stimmdaten installiert?)</translation>
    </message>
    <message>
        <source>The speech engine espeak-ng speaks at %1 samples a second instead of %2</source>
        <translation>Die Sprachausgabe espeak-ng spricht mit %1 statt %2 Abtastwerten pro Sekunde</translation>
    </message>
    <message>
        <source>The voice &quot;%1&quot; is not installed</source>
        <translation>Die Stimme »%1« ist nicht installiert</translation>
    </message>
    <message>
        <source>The speech engine could not speak the text (error %1)</source>
        <translation>Die Sprachausgabe konnte den Text nicht sprechen (Fehler %1)</translation>
    </message>
    <message>
        <source>Festival is not installed (there is no program &quot;%1&quot;)</source>
        <translation>Festival ist nicht installiert (es gibt kein Programm »%1«)</translation>
    </message>
    <message>
        <source>No voice of Festival is installed</source>
        <translation>Es ist keine Stimme von Festival installiert</translation>
    </message>
    <message>
        <source>Festival could not be started (%1)</source>
        <translation>Festival konnte nicht gestartet werden (%1)</translation>
    </message>
    <message>
        <source>Festival could not be started: it %1</source>
        <translation>Festival konnte nicht gestartet werden: Das Programm %1</translation>
    </message>
    <message>
        <source>Festival could not load the voice &quot;%1&quot;%2</source>
        <translation>Festival konnte die Stimme »%1« nicht laden%2</translation>
    </message>
    <message>
        <source>Festival %1</source>
        <translation>Festival %1</translation>
    </message>
    <message>
        <source>answered something that makes no sense</source>
        <translation>gab eine unverständliche Antwort</translation>
    </message>
    <message>
        <source>Festival answered something that makes no sense</source>
        <translation>Festival gab eine unverständliche Antwort</translation>
    </message>
    <message>
        <source>Festival could not speak the text%1</source>
        <translation>Festival konnte den Text nicht sprechen%1</translation>
    </message>
    <message>
        <source>did not answer within %1 s and was stopped</source>
        <translation>antwortete nicht innerhalb von %1 s und wurde beendet</translation>
    </message>
    <message>
        <source>ended with signal %1</source>
        <translation>endete mit dem Signal %1</translation>
    </message>
    <message>
        <source>could not be run</source>
        <translation>konnte nicht ausgeführt werden</translation>
    </message>
    <message>
        <source>ended (exit code %1)</source>
        <translation>endete (Exitcode %1)</translation>
    </message>
    <message>
        <source>ended</source>
        <translation>endete</translation>
    </message>
    <message>
        <source>The speech engine Flite could not speak the text</source>
        <translation>Die Sprachausgabe Flite konnte den Text nicht sprechen</translation>
    </message>
    <message>
        <source>The sound output device &quot;%1&quot; cannot play 22050 Hz 16-bit mono sound</source>
        <translation>Das Tonausgabegerät »%1« kann keinen 16-Bit-Mono-Ton mit 22050 Hz abspielen</translation>
    </message>
    <message>
        <source>The sound output device &quot;%1&quot; could not be opened</source>
        <translation>Das Tonausgabegerät »%1« konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>The sound output device failed or went away</source>
        <translation>Das Tonausgabegerät ist ausgefallen oder nicht mehr vorhanden</translation>
    </message>
    <message>
        <source>The sound output has been closed</source>
        <translation>Die Tonausgabe wurde geschlossen</translation>
    </message>
    <message>
        <source>Sound at %1 samples a second cannot be converted to %2</source>
        <translation>Ton mit %1 Abtastwerten pro Sekunde kann nicht in %2 umgewandelt werden</translation>
    </message>
    <message>
        <source>Sound at %1 samples a second cannot be converted to %2: %3</source>
        <translation>Ton mit %1 Abtastwerten pro Sekunde kann nicht in %2 umgewandelt werden: %3</translation>
    </message>
    <message>
        <source>The sound could not be converted: %1</source>
        <translation>Der Ton konnte nicht umgewandelt werden: %1</translation>
    </message>
    <message>
        <source>Speech Dispatcher stopped answering while reading aloud</source>
        <translation>Speech Dispatcher hat beim Vorlesen aufgehört zu antworten</translation>
    </message>
    <message>
        <source>Speech Dispatcher is not available: %1</source>
        <translation>Speech Dispatcher ist nicht verfügbar: %1</translation>
    </message>
    <message>
        <source>Speech Dispatcher has no voice &quot;%1/%2&quot;</source>
        <translation>Speech Dispatcher hat keine Stimme »%1/%2«</translation>
    </message>
    <message>
        <source>The voice &quot;%1&quot; is played by Speech Dispatcher: it reads aloud but cannot be saved into a file</source>
        <translation>Die Stimme »%1« wird von Speech Dispatcher wiedergegeben: Sie liest vor, kann aber nicht in eine Datei gespeichert werden</translation>
    </message>
    <message>
        <source>No speech engine is available</source>
        <translation>Es ist keine Sprachausgabe verfügbar</translation>
    </message>
    <message>
        <source>The speech was cancelled</source>
        <translation>Das Sprechen wurde abgebrochen</translation>
    </message>
    <message>
        <source>The voice &quot;%1&quot; reads aloud only and cannot be saved into files.</source>
        <translation>Die Stimme »%1« liest nur vor und kann nicht in Dateien gespeichert werden.</translation>
    </message>
    <message>
        <source>Save with the voice &quot;%1&quot; instead?</source>
        <translation>Stattdessen mit der Stimme »%1« speichern?</translation>
    </message>
    <message>
        <source>Reads aloud only: cannot be saved into files</source>
        <translation>Liest nur vor: kann nicht in Dateien gespeichert werden</translation>
    </message>
    <message>
        <source>No installed voice can be saved into files.</source>
        <translation>Keine installierte Stimme kann in Dateien gespeichert werden.</translation>
    </message>
    <message>
        <source>the voice &quot;%1&quot; reads aloud only and cannot be saved into files</source>
        <translation>die Stimme »%1« liest nur vor und kann nicht in Dateien gespeichert werden</translation>
    </message>
    <message>
        <source>; to save with &quot;%1&quot; instead, pass --voice %2</source>
        <translation>; um stattdessen mit »%1« zu speichern, geben Sie --voice %2 an</translation>
    </message>
    <message>
        <source>, and no installed voice can</source>
        <translation>, und keine installierte Stimme kann es</translation>
    </message>
    <message>
        <source>The sound file is already open</source>
        <translation>Die Tondatei ist bereits geöffnet</translation>
    </message>
    <message>
        <source>The sound file %1 could not be created (%2)</source>
        <translation>Die Tondatei %1 konnte nicht angelegt werden (%2)</translation>
    </message>
    <message>
        <source>The sound file is not open</source>
        <translation>Die Tondatei ist nicht geöffnet</translation>
    </message>
    <message>
        <source>The sound file %1 could not be completed (%2)</source>
        <translation>Die Tondatei %1 konnte nicht fertiggestellt werden (%2)</translation>
    </message>
    <message>
        <source>The sound file could not be written (%1)</source>
        <translation>Die Tondatei konnte nicht geschrieben werden (%1)</translation>
    </message>
    <message>
        <source>The sound file would exceed the 4 GB limit of WAV files</source>
        <translation>Die Tondatei würde die Grenze von 4 GB für WAV-Dateien überschreiten</translation>
    </message>
    <message>
        <source>at line </source>
        <extracomment>Follows the routine&apos;s name in an error report: &quot;... at line 104&quot;.</extracomment>
        <translation>in Zeile </translation>
    </message>
    <message>
        <source>Please email screenshot of this message to </source>
        <extracomment>Followed by the support mail address.</extracomment>
        <translation>Bitte senden Sie ein Bildschirmfoto dieser Meldung per E-Mail an </translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>Anwendungsfehler</translation>
    </message>
    <message>
        <source>Reads your documents aloud and saves them as MP3: PDF, EPUB, DOCX, ODT, HTML, Markdown, RTF and plain text</source>
        <translation>Liest Ihre Dokumente vor und speichert sie als MP3: PDF, EPUB, DOCX, ODT, HTML, Markdown, RTF und reiner Text</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>Only for PDF documents: this %1 document has no page headers, footers or numbers to skip</source>
        <translation>Nur für PDF-Dokumente: Dieses %1-Dokument hat keine Kopfzeilen, Fußzeilen oder Seitenzahlen, die übersprungen werden könnten</translation>
    </message>
    <message>
        <source>The document %1 was not found</source>
        <translation>Das Dokument %1 wurde nicht gefunden</translation>
    </message>
    <message>
        <source>The setting &quot;%1&quot; holds &quot;%2&quot;, which is not a number.</source>
        <translation>Die Einstellung »%1« enthält »%2«, das ist keine Zahl.</translation>
    </message>
    <message>
        <source>The skin %1 could not be read: %2</source>
        <translation>Die Oberfläche %1 konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The cursor %1 could not be read: %2</source>
        <translation>Der Mauszeiger %1 konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 is not a cursor file</source>
        <translation>%1 ist keine Mauszeigerdatei</translation>
    </message>
    <message>
        <source>The cursor %1 could not be loaded: %2</source>
        <translation>Der Mauszeiger %1 konnte nicht geladen werden: %2</translation>
    </message>
    <message>
        <source>Before the first chapter</source>
        <translation>Vor dem ersten Kapitel</translation>
    </message>
    <message>
        <source>level %1</source>
        <translation>Ebene %1</translation>
    </message>
    <message>
        <source>the outline of %1 could not be read (%2)</source>
        <translation>die Gliederung von %1 konnte nicht gelesen werden (%2)</translation>
    </message>
    <message>
        <source>pdftohtml is missing from %1</source>
        <translation>pdftohtml fehlt in %1</translation>
    </message>
    <message>
        <source>%1 is larger than %2 MB</source>
        <translation>%1 ist größer als %2 MB</translation>
    </message>
    <message>
        <source>%1 is not a picture</source>
        <translation>%1 ist kein Bild</translation>
    </message>
    <message>
        <source>%1 is damaged (its size cannot be read)</source>
        <translation>%1 ist beschädigt (seine Größe kann nicht gelesen werden)</translation>
    </message>
    <message>
        <source>%1 is %2 × %3 pixels, more than %4 a side</source>
        <translation>%1 misst %2 × %3 Pixel, mehr als %4 je Seite</translation>
    </message>
    <message>
        <source>%1 is damaged (%2)</source>
        <translation>%1 ist beschädigt (%2)</translation>
    </message>
    <message>
        <source>%1 could not be made a PNG picture (%2)</source>
        <translation>%1 konnte nicht in ein PNG-Bild umgewandelt werden (%2)</translation>
    </message>
    <message>
        <source>the cover image %1</source>
        <translation>das Titelbild %1</translation>
    </message>
    <message>
        <source>%1 cannot be read (%2)</source>
        <translation>%1 kann nicht gelesen werden (%2)</translation>
    </message>
    <message>
        <source>the cover image %1 in %2</source>
        <translation>das Titelbild %1 in %2</translation>
    </message>
    <message>
        <source>%1 is missing</source>
        <translation>%1 fehlt</translation>
    </message>
    <message>
        <source>the cover of %1 could not be read (%2)</source>
        <translation>das Titelbild von %1 konnte nicht gelesen werden (%2)</translation>
    </message>
    <message>
        <source>the cover of %1 could not be drawn (%2)</source>
        <translation>das Titelbild von %1 konnte nicht gezeichnet werden (%2)</translation>
    </message>
    <message>
        <source>no temporary folder could be made in %1 for the cover (%2)</source>
        <translation>in %1 konnte kein temporärer Ordner für das Titelbild angelegt werden (%2)</translation>
    </message>
    <message>
        <source>pdftoppm drew no first page of %1 for its cover</source>
        <translation>pdftoppm hat für das Titelbild keine erste Seite von %1 gezeichnet</translation>
    </message>
    <message>
        <source>the first page of %1, drawn for its cover,</source>
        <translation>die erste Seite von %1, als Titelbild gezeichnet,</translation>
    </message>
    <message>
        <source>the first page of %1, drawn for its cover, cannot be read (%2)</source>
        <translation>die erste Seite von %1, als Titelbild gezeichnet, kann nicht gelesen werden (%2)</translation>
    </message>
    <message>
        <source>the document %1 could not be prepared for reading (%2)</source>
        <translation>das Dokument %1 konnte nicht zum Lesen vorbereitet werden (%2)</translation>
    </message>
    <message>
        <source>the document %1 declares entities that expand to more than %2 MB</source>
        <translation>das Dokument %1 deklariert Entitäten, die auf mehr als %2 MB anwachsen</translation>
    </message>
    <message>
        <source>the document %1 unpacks to more than %2 MB of text</source>
        <translation>das Dokument %1 entpackt sich zu mehr als %2 MB Text</translation>
    </message>
    <message>
        <source>no package document</source>
        <translation>kein Paketdokument</translation>
    </message>
    <message>
        <source>its spine names no document</source>
        <translation>seine Lesereihenfolge nennt kein Dokument</translation>
    </message>
    <message>
        <source>pandoc&apos;s output is not JSON (%1 at byte %2)</source>
        <translation>die Ausgabe von pandoc ist kein JSON (%1 bei Byte %2)</translation>
    </message>
    <message>
        <source>pandoc&apos;s output holds no document</source>
        <translation>die Ausgabe von pandoc enthält kein Dokument</translation>
    </message>
    <message>
        <source>pandoc&apos;s output is of a kind this program does not know (version %1)</source>
        <translation>die Ausgabe von pandoc ist von einer Art, die dieses Programm nicht kennt (Version %1)</translation>
    </message>
    <message>
        <source>a mended copy could not be written (%1)</source>
        <translation>eine berichtigte Kopie konnte nicht geschrieben werden (%1)</translation>
    </message>
    <message>
        <source>the document %1: %2</source>
        <translation>das Dokument %1: %2</translation>
    </message>
    <message>
        <source>the document %1 took longer than %2 s to read and was stopped</source>
        <translation>das Lesen des Dokuments %1 dauerte länger als %2 s und wurde abgebrochen</translation>
    </message>
    <message>
        <source>the document %1 cannot be read (%2)</source>
        <translation>das Dokument %1 kann nicht gelesen werden (%2)</translation>
    </message>
    <message>
        <source>%1: reading %2 documents needs pandoc, which is not installed</source>
        <translation>%1: Zum Lesen von %2-Dokumenten wird pandoc benötigt, das nicht installiert ist</translation>
    </message>
    <message>
        <source>No temporary folder for the document&apos;s text: %1</source>
        <translation>Kein temporärer Ordner für den Text des Dokuments: %1</translation>
    </message>
    <message>
        <source>no temporary folder could be made in %1</source>
        <translation>in %1 konnte kein temporärer Ordner angelegt werden</translation>
    </message>
    <message>
        <source>the document %1 could not be read: %2</source>
        <translation>das Dokument %1 konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>the document %1 needed more than %2 MB to be read and was stopped</source>
        <translation>das Dokument %1 brauchte zum Lesen mehr als %2 MB und wurde abgebrochen</translation>
    </message>
    <message>
        <source>pandoc ran on the document %1, but how it ended could not be learnt, so its text is not trusted</source>
        <translation>pandoc lief über das Dokument %1, doch wie es endete, ließ sich nicht feststellen; sein Text wird daher nicht verwendet</translation>
    </message>
    <message>
        <source>pandoc could not be started for the document %1 (%2)</source>
        <translation>pandoc konnte für das Dokument %1 nicht gestartet werden (%2)</translation>
    </message>
    <message>
        <source>pandoc was ended by signal %1 while reading %2</source>
        <translation>pandoc wurde beim Lesen von %2 durch das Signal %1 beendet</translation>
    </message>
    <message>
        <source>pandoc failed on the document %1 (exit code %2%3)</source>
        <translation>pandoc ist am Dokument %1 gescheitert (Exit-Code %2%3)</translation>
    </message>
    <message>
        <source>the title and author of %1 could not be read (%2), so its tags come from its file name</source>
        <translation>Titel und Autor von %1 konnten nicht gelesen werden (%2); die Tags stammen daher aus dem Dateinamen</translation>
    </message>
    <message>
        <source>the document %1 is protected by a password</source>
        <translation>das Dokument %1 ist durch ein Passwort geschützt</translation>
    </message>
    <message>
        <source>the document %1 is not a PDF file</source>
        <translation>das Dokument %1 ist keine PDF-Datei</translation>
    </message>
    <message>
        <source>the text of %1 could not be written (%2)</source>
        <translation>der Text von %1 konnte nicht geschrieben werden (%2)</translation>
    </message>
    <message>
        <source>the document %1 is damaged (%2)</source>
        <translation>das Dokument %1 ist beschädigt (%2)</translation>
    </message>
    <message>
        <source>pdftotext ran on the document %1, but how it ended could not be learnt, so its text is not trusted</source>
        <translation>pdftotext lief über das Dokument %1, doch wie es endete, ließ sich nicht feststellen; sein Text wird daher nicht verwendet</translation>
    </message>
    <message>
        <source>pdftotext was ended by signal %1 while reading %2</source>
        <translation>pdftotext wurde beim Lesen von %2 durch das Signal %1 beendet</translation>
    </message>
    <message>
        <source>pdftotext failed on the document %1 (exit code %2%3)</source>
        <translation>pdftotext ist am Dokument %1 gescheitert (Exit-Code %2%3)</translation>
    </message>
    <message>
        <source>The places file %1 is busy: another copy of the program holds its lock</source>
        <translation>Die Datei der Lesestellen %1 ist belegt: Eine andere Instanz des Programms hält ihre Sperre</translation>
    </message>
    <message>
        <source>The places file %1 cannot be written: %2</source>
        <translation>Die Datei der Lesestellen %1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>The places file %1 cannot be locked</source>
        <translation>Die Datei der Lesestellen %1 kann nicht gesperrt werden</translation>
    </message>
    <message>
        <source>The places file %1 is not a file; places are not kept</source>
        <translation>Die Datei der Lesestellen %1 ist keine Datei; Lesestellen werden nicht gespeichert</translation>
    </message>
    <message>
        <source>The places file %1 cannot be read: %2</source>
        <translation>Die Datei der Lesestellen %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The places file %1 is damaged and could not be set aside: %2</source>
        <translation>Die Datei der Lesestellen %1 ist beschädigt und konnte nicht beiseitegelegt werden: %2</translation>
    </message>
    <message>
        <source>The places file %1 was damaged; it was set aside as %2 and places are kept afresh</source>
        <translation>Die Datei der Lesestellen %1 war beschädigt; sie wurde als %2 beiseitegelegt, und die Lesestellen werden neu gespeichert</translation>
    </message>
    <message>
        <source>The folder %1 for the listener&apos;s places cannot be made: %2</source>
        <translation>Der Ordner %1 für die Lesestellen kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>pdftotext took longer than %1 s over the document %2 and was stopped</source>
        <translation>pdftotext brauchte für das Dokument %2 länger als %1 s und wurde abgebrochen</translation>
    </message>
    <message>
        <source>the document %1 is not a document Orvalen can read (it is no PDF, EPUB, DOCX, ODT, HTML, Markdown, RTF or text file)</source>
        <translation>das Dokument %1 ist kein Dokument, das Orvalen lesen kann (es ist keine PDF-, EPUB-, DOCX-, ODT-, HTML-, Markdown-, RTF- oder Textdatei)</translation>
    </message>
    <message>
        <source>the document %1 cannot be read: %2</source>
        <translation>das Dokument %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>the document %1 could not be read (%2)</source>
        <translation>das Dokument %1 konnte nicht gelesen werden (%2)</translation>
    </message>
    <message>
        <source>pdftotext wrote no text for %1</source>
        <translation>pdftotext hat für %1 keinen Text geschrieben</translation>
    </message>
    <message>
        <source>The document&apos;s text could not be read: %1</source>
        <translation>Der Text des Dokuments konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>no such member</source>
        <translation>kein solcher Archivbestandteil</translation>
    </message>
    <message>
        <source>%1 unpacks to more than %2 MB</source>
        <translation>%1 entpackt sich zu mehr als %2 MB</translation>
    </message>
    <message>
        <source>%1 is damaged</source>
        <translation>%1 ist beschädigt</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>nicht genug Arbeitsspeicher</translation>
    </message>
    <message>
        <source>the format is unknown</source>
        <translation>das Format ist unbekannt</translation>
    </message>
    <message>
        <source>it is not an MP3 file</source>
        <translation>es ist keine MP3-Datei</translation>
    </message>
    <message>
        <source>it is not an M4B file</source>
        <translation>es ist keine M4B-Datei</translation>
    </message>
    <message>
        <source>it is not an Opus file</source>
        <translation>es ist keine Opus-Datei</translation>
    </message>
    <message>
        <source>less than a minute left</source>
        <translation>noch weniger als eine Minute</translation>
    </message>
    <message>
        <source>1 minute</source>
        <translation>1 Minute</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 Minuten</translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation>1 Stunde</translation>
    </message>
    <message>
        <source>%1 hours</source>
        <translation>%1 Stunden</translation>
    </message>
    <message>
        <source>about %1 left</source>
        <extracomment>%1 is a count of hours and minutes, as in &quot;2 hours 5 minutes&quot;.</extracomment>
        <translation>noch etwa %1</translation>
    </message>
    <message>
        <source>taking out the text</source>
        <translation>der Text wird entnommen</translation>
    </message>
    <message>
        <source>%1% done</source>
        <translation>%1 % erledigt</translation>
    </message>
    <message>
        <source>: part %1 of %2, %3% spoken, %4% encoded, %5 %6 file(s) written</source>
        <translation>: Teil %1 von %2, %3 % gesprochen, %4 % kodiert, %5 %6-Datei(en) geschrieben</translation>
    </message>
    <message>
        <source>Saved: %1.</source>
        <translation>Gespeichert: %1.</translation>
    </message>
    <message>
        <source>Saving was stopped.</source>
        <translation>Das Speichern wurde abgebrochen.</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Fertig.</translation>
    </message>
    <message>
        <source>Nothing was saved.</source>
        <translation>Nichts wurde gespeichert.</translation>
    </message>
    <message>
        <source>Nothing was saved: %1.</source>
        <translation>Nichts wurde gespeichert: %1.</translation>
    </message>
    <message>
        <source>Not everything could be saved: %1.</source>
        <translation>Nicht alles konnte gespeichert werden: %1.</translation>
    </message>
    <message>
        <source>no output folder is chosen</source>
        <translation>es ist kein Zielordner gewählt</translation>
    </message>
    <message>
        <source>the output folder %1 does not exist</source>
        <translation>der Zielordner %1 existiert nicht</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 ist kein Ordner</translation>
    </message>
    <message>
        <source>its file system takes no files</source>
        <translation>sein Dateisystem nimmt keine Dateien auf</translation>
    </message>
    <message>
        <source>the output folder %1 cannot be written to (%2)</source>
        <translation>in den Zielordner %1 kann nicht geschrieben werden (%2)</translation>
    </message>
    <message>
        <source>the file name %1 is too long (at most %2 bytes)</source>
        <translation>der Dateiname %1 ist zu lang (höchstens %2 Bytes)</translation>
    </message>
    <message>
        <source>%1 already exists and could not be replaced (%2)</source>
        <translation>%1 existiert bereits und konnte nicht ersetzt werden (%2)</translation>
    </message>
    <message>
        <source>it is read-only</source>
        <translation>es ist schreibgeschützt</translation>
    </message>
    <message>
        <source>%1 already exists and is not a file, so it could not be replaced</source>
        <translation>%1 existiert bereits und ist keine Datei; es konnte daher nicht ersetzt werden</translation>
    </message>
    <message>
        <source>the MP3 encoder took longer than %1 s over %2 and was stopped</source>
        <translation>der MP3-Kodierer brauchte für %2 länger als %1 s und wurde abgebrochen</translation>
    </message>
    <message>
        <source>the MP3 encoder could not be started (%1)</source>
        <translation>der MP3-Kodierer konnte nicht gestartet werden (%1)</translation>
    </message>
    <message>
        <source>%1 could not be written: the disk is full</source>
        <translation>%1 konnte nicht geschrieben werden: Der Datenträger ist voll</translation>
    </message>
    <message>
        <source>the MP3 encoder ran on %1, but how it ended could not be learnt, so it counts as failed</source>
        <translation>der MP3-Kodierer lief über %1, doch wie er endete, ließ sich nicht feststellen; er gilt daher als gescheitert</translation>
    </message>
    <message>
        <source>the MP3 encoder failed on %1 (exit code %2%3)</source>
        <translation>der MP3-Kodierer ist an %1 gescheitert (Exit-Code %2%3)</translation>
    </message>
    <message>
        <source> (install the package %1 to save %2 files, or save MP3 files)</source>
        <translation> (installieren Sie das Paket %1, um %2-Dateien zu speichern, oder speichern Sie MP3-Dateien)</translation>
    </message>
    <message>
        <source>%1 was saved from another document earlier in this run and is not replaced</source>
        <translation>%1 wurde in diesem Durchlauf schon aus einem anderen Dokument gespeichert und wird nicht ersetzt</translation>
    </message>
    <message>
        <source>part %1: %2</source>
        <translation>Teil %1: %2</translation>
    </message>
    <message>
        <source>the MP3 encoder wrote nothing for %1</source>
        <translation>der MP3-Kodierer hat für %1 nichts geschrieben</translation>
    </message>
    <message>
        <source>part %1: </source>
        <translation>Teil %1: </translation>
    </message>
    <message>
        <source>the document %1 gave no text</source>
        <translation>das Dokument %1 ergab keinen Text</translation>
    </message>
    <message>
        <source>the output folder %1 does not exist and could not be made (%2)</source>
        <translation>der Zielordner %1 existiert nicht und konnte nicht angelegt werden (%2)</translation>
    </message>
    <message>
        <source>the folder %1 did not exist and was made for the MP3 files</source>
        <translation>der Ordner %1 existierte nicht und wurde für die MP3-Dateien angelegt</translation>
    </message>
    <message>
        <source>the speech engine could not start (%1)</source>
        <translation>die Sprachausgabe konnte nicht starten (%1)</translation>
    </message>
    <message>
        <source>, so it was saved as one file</source>
        <translation>; es wurde daher als eine Datei gespeichert</translation>
    </message>
    <message>
        <source>, so it was saved in parts of at most %1 characters</source>
        <translation>; es wurde daher in Teilen von höchstens %1 Zeichen gespeichert</translation>
    </message>
    <message>
        <source>the document %1 has no chapters in its outline</source>
        <translation>das Dokument %1 hat keine Kapitel in seiner Gliederung</translation>
    </message>
    <message>
        <source>the outline of %1 could not be read (%2), so its %3 files have no chapter marks</source>
        <translation>die Gliederung von %1 konnte nicht gelesen werden (%2); seine %3-Dateien haben daher keine Kapitelmarken</translation>
    </message>
    <message>
        <source>, so the files were saved without a cover</source>
        <translation>; die Dateien wurden daher ohne Titelbild gespeichert</translation>
    </message>
    <message>
        <source>the cover %1 could not be used (%2)</source>
        <translation>das Titelbild %1 konnte nicht verwendet werden (%2)</translation>
    </message>
    <message>
        <source>the cover of %1 could not be used (%2)</source>
        <translation>das Titelbild von %1 konnte nicht verwendet werden (%2)</translation>
    </message>
    <message>
        <source>no temporary folder could be made in %1 (%2)</source>
        <translation>in %1 konnte kein temporärer Ordner angelegt werden (%2)</translation>
    </message>
    <message>
        <source>part %1 could not be spoken into a sound file (%2)</source>
        <translation>Teil %1 konnte nicht in eine Tondatei gesprochen werden (%2)</translation>
    </message>
    <message>
        <source>the temporary folder %1 is full (%2)</source>
        <translation>der temporäre Ordner %1 ist voll (%2)</translation>
    </message>
    <message>
        <source>part %1 could not be spoken into a sound file: %2</source>
        <translation>Teil %1 konnte nicht in eine Tondatei gesprochen werden: %2</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 bis %2</translation>
    </message>
    <message>
        <source> and </source>
        <translation> und </translation>
    </message>
    <message>
        <source>parts %1 could not be spoken into sound files: %2</source>
        <translation>die Teile %1 konnten nicht in Tondateien gesprochen werden: %2</translation>
    </message>
    <message>
        <source>part %1: %2 could not be written (%3)</source>
        <translation>Teil %1: %2 konnte nicht geschrieben werden (%3)</translation>
    </message>
    <message>
        <source>part %1 could not be encoded</source>
        <translation>Teil %1 konnte nicht kodiert werden</translation>
    </message>
    <message>
        <source>part %1: %2 has no tags (%3)</source>
        <translation>Teil %1: %2 hat keine Tags (%3)</translation>
    </message>
    <message>
        <source>part %1: %2 could not be replaced (%3)</source>
        <translation>Teil %1: %2 konnte nicht ersetzt werden (%3)</translation>
    </message>
    <message>
        <source>no folder could be made in %1</source>
        <translation>in %1 konnte kein Ordner angelegt werden</translation>
    </message>
    <message>
        <source>%1 could not be written (%2)</source>
        <translation>%1 konnte nicht geschrieben werden (%2)</translation>
    </message>
    <message>
        <source>%1 could not be encoded</source>
        <translation>%1 konnte nicht kodiert werden</translation>
    </message>
    <message>
        <source>%1 could not be encoded (%2)</source>
        <translation>%1 konnte nicht kodiert werden (%2)</translation>
    </message>
    <message>
        <source>%1 %2 wrote nothing for %3</source>
        <translation>%1 %2 hat für %3 nichts geschrieben</translation>
    </message>
    <message>
        <source>it is not a WAV file</source>
        <translation>es ist keine WAV-Datei</translation>
    </message>
    <message>
        <source>its sound is not 16-bit mono at %1 Hz</source>
        <translation>sein Ton ist nicht 16-Bit-Mono mit %1 Hz</translation>
    </message>
    <message>
        <source>it holds no sound</source>
        <translation>es enthält keinen Ton</translation>
    </message>
    <message>
        <source>%1 did not end within %2 s of the last sound and was stopped</source>
        <translation>%1 endete nicht binnen %2 s nach dem letzten Ton und wurde abgebrochen</translation>
    </message>
    <message>
        <source>%1 took no sound for %2 s and was stopped</source>
        <translation>%1 nahm %2 s lang keinen Ton an und wurde abgebrochen</translation>
    </message>
    <message>
        <source>the sound cannot be kept in %1 (%2)</source>
        <translation>der Ton kann nicht in %1 abgelegt werden (%2)</translation>
    </message>
    <message>
        <source>the speech&apos;s sound in %1 cannot be read (%2)</source>
        <translation>der Ton der Sprachausgabe in %1 kann nicht gelesen werden (%2)</translation>
    </message>
    <message>
        <source>%1 ended before it took all the sound</source>
        <translation>%1 endete, bevor es den ganzen Ton angenommen hatte</translation>
    </message>
    <message>
        <source>there was no sound to save</source>
        <translation>es gab keinen Ton zu speichern</translation>
    </message>
    <message>
        <source>the chapter list cannot be written in %1 (%2)</source>
        <translation>die Kapitelliste kann nicht in %1 geschrieben werden (%2)</translation>
    </message>
    <message>
        <source>the tags of %1 could not be written (%2)</source>
        <translation>die Tags von %1 konnten nicht geschrieben werden (%2)</translation>
    </message>
    <message>
        <source>part %1 of %2 does not exist</source>
        <translation>Teil %1 von %2 existiert nicht</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>keine solche Datei</translation>
    </message>
    <message>
        <source>the file is read-only</source>
        <translation>die Datei ist schreibgeschützt</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>der Datenträger ist voll</translation>
    </message>
    <message>
        <source>TagLib could not save the file</source>
        <translation>TagLib konnte die Datei nicht speichern</translation>
    </message>
    <message>
        <source>The sound file is not the voice&apos;s output</source>
        <translation>Die Tondatei ist nicht die Ausgabe der Stimme</translation>
    </message>
    <message>
        <source>the speech could not be written</source>
        <translation>die Sprachausgabe konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>a file name cannot hold a NUL character</source>
        <translation>ein Dateiname kann kein NUL-Zeichen enthalten</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>Ist ein Ordner</translation>
    </message>
    <message>
        <source>Not a regular file</source>
        <translation>Keine reguläre Datei</translation>
    </message>
    <message>
        <source>it holds more than the %1 MB of text that Orvalen reads</source>
        <translation>es enthält mehr als die %1 MB Text, die Orvalen liest</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>%1 took longer than %2 s and was stopped</source>
        <translation>%1 brauchte länger als %2 s und wurde abgebrochen</translation>
    </message>
    <message>
        <source>%1 could not be started (%2)</source>
        <translation>%1 konnte nicht gestartet werden (%2)</translation>
    </message>
    <message>
        <source>%1 ran, but how it ended could not be learnt</source>
        <translation>%1 lief, doch wie es endete, ließ sich nicht feststellen</translation>
    </message>
    <message>
        <source>%1 was stopped</source>
        <translation>%1 wurde abgebrochen</translation>
    </message>
    <message>
        <source>%1 was ended by signal %2</source>
        <translation>%1 wurde durch das Signal %2 beendet</translation>
    </message>
    <message>
        <source>%1 failed (exit code %2%3)</source>
        <translation>%1 ist gescheitert (Exit-Code %2%3)</translation>
    </message>
    <message>
        <source>%1 %2 is missing from %3</source>
        <translation>%1 %2 fehlt in %3</translation>
    </message>
    <message>
        <source>%1 %2 in %3 is a link to %4, which does not exist</source>
        <translation>%1 %2 in %3 ist eine Verknüpfung auf %4, das nicht existiert</translation>
    </message>
    <message>
        <source>nothing</source>
        <translation>nichts</translation>
    </message>
    <message>
        <source>%1 %2 in %3 cannot be run</source>
        <translation>%1 %2 in %3 kann nicht ausgeführt werden</translation>
    </message>
    <message>
        <source>Could not save the setting &quot;%1&quot; to %2</source>
        <translation>Die Einstellung »%1« konnte nicht in %2 gespeichert werden</translation>
    </message>
    <message>
        <source>the page drawer</source>
        <translation>der Seitenzeichner</translation>
    </message>
    <message>
        <source>the document reader</source>
        <translation>der Dokumentleser</translation>
    </message>
    <message>
        <source>the PDF reader</source>
        <translation>der PDF-Leser</translation>
    </message>
    <message>
        <source>the MP3 encoder</source>
        <translation>der MP3-Kodierer</translation>
    </message>
    <message>
        <source>the M4B encoder</source>
        <translation>der M4B-Kodierer</translation>
    </message>
    <message>
        <source>the Opus encoder</source>
        <translation>der Opus-Kodierer</translation>
    </message>
    <message>
        <source>an %1</source>
        <extracomment>An article before a document kind&apos;s name, as in &quot;an EPUB&quot; or &quot;a DOCX&quot;; only the name where the sentence it goes into carries the article.</extracomment>
        <translation>%1</translation>
    </message>
    <message>
        <source>the document %1 is damaged or is not %2 document Orvalen can read (%3)</source>
        <translation>das Dokument %1 ist beschädigt oder kein %2-Dokument, das Orvalen lesen kann (%3)</translation>
    </message>
    <message>
        <source>a %1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>the document %1 is damaged or is not %2 document Orvalen can read%3</source>
        <translation>das Dokument %1 ist beschädigt oder kein %2-Dokument, das Orvalen lesen kann%3</translation>
    </message>
    <message>
        <source> (pandoc: %1)</source>
        <translation> (pandoc: %1)</translation>
    </message>
    <message>
        <source>the cover image</source>
        <translation>das Titelbild</translation>
    </message>
    <message>
        <source>nothing was saved: %1</source>
        <translation>nichts wurde gespeichert: %1</translation>
    </message>
    <message>
        <source>not everything was saved: %1</source>
        <translation>nicht alles wurde gespeichert: %1</translation>
    </message>
</context>
<context>
    <name>orv::MainWindow</name>
    <message>
        <source>Volume Level = </source>
        <translation>Lautstärke = </translation>
    </message>
    <message>
        <source>Speech Rate = </source>
        <translation>Sprechtempo = </translation>
    </message>
    <message>
        <source>Ca&amp;ncel</source>
        <translation>Abb&amp;rechen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Stop saving the audio files</source>
        <translation>Das Speichern der Audiodateien abbrechen</translation>
    </message>
    <message>
        <source>PDF File</source>
        <translation>PDF-Datei</translation>
    </message>
    <message>
        <source>Select PDF &amp;File...</source>
        <translation>PDF-&amp;Datei wählen...</translation>
    </message>
    <message>
        <source>S&amp;kip page headers, footers and numbers</source>
        <translation>Kopf- und Fußzeilen sowie Seitenzahlen &amp;weglassen</translation>
    </message>
    <message>
        <source>Leaves out running headers, footers and page numbers and joins words broken at line ends, for the text box, reading and saving</source>
        <translation>Lässt Kopf- und Fußzeilen sowie Seitenzahlen weg und fügt am Zeilenende getrennte Wörter wieder zusammen, für das Textfeld, das Vorlesen und das Speichern</translation>
    </message>
    <message>
        <source>Text To Read</source>
        <translation>Vorzulesender Text</translation>
    </message>
    <message>
        <source>Text to read</source>
        <translation>Vorzulesender Text</translation>
    </message>
    <message>
        <source>&amp;Load Text From Text File</source>
        <translation>Text aus Textdatei &amp;laden</translation>
    </message>
    <message>
        <source>Load the text from a text file</source>
        <translation>Den Text aus einer Textdatei laden</translation>
    </message>
    <message>
        <source>Save &amp;Text To Text File</source>
        <translation>Text in Textdatei spei&amp;chern</translation>
    </message>
    <message>
        <source>Save the text to a text file (Ctrl+S)</source>
        <translation>Den Text in einer Textdatei speichern (Strg+S)</translation>
    </message>
    <message>
        <source>&amp;Clear Text</source>
        <translation>Text l&amp;eeren</translation>
    </message>
    <message>
        <source>Load Sample/&amp;Example File</source>
        <translation>&amp;Beispieldatei laden</translation>
    </message>
    <message>
        <source>Load the sample documents</source>
        <translation>Die Beispieldokumente laden</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Chapter</source>
        <translation>Kapitel</translation>
    </message>
    <message>
        <source>Go to a chapter of the document (Ctrl+Page Down and Ctrl+Page Up for the next and the previous one, Ctrl+Home for the top)</source>
        <translation>Zu einem Kapitel des Dokuments springen (Strg+Bild ab und Strg+Bild auf zum nächsten und zum vorigen, Strg+Pos1 zum Anfang)</translation>
    </message>
    <message>
        <source>Voice Used</source>
        <translation>Verwendete Stimme</translation>
    </message>
    <message>
        <source>Voice</source>
        <translation>Stimme</translation>
    </message>
    <message>
        <source>Volume Control</source>
        <translation>Lautstärkeregelung</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Min.</source>
        <translation>Min.</translation>
    </message>
    <message>
        <source>Minimum volume</source>
        <translation>Geringste Lautstärke</translation>
    </message>
    <message>
        <source>Max.</source>
        <translation>Max.</translation>
    </message>
    <message>
        <source>Maximum volume</source>
        <translation>Höchste Lautstärke</translation>
    </message>
    <message>
        <source>Speed of Speech</source>
        <translation>Sprechgeschwindigkeit</translation>
    </message>
    <message>
        <source>Speech rate</source>
        <translation>Sprechtempo</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>Langsam</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Schnell</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Anmerkungen</translation>
    </message>
    <message>
        <source>Rea&amp;d notes:</source>
        <translation>A&amp;nmerkungen lesen:</translation>
    </message>
    <message>
        <source>Skip notes</source>
        <translation>Nicht lesen</translation>
    </message>
    <message>
        <source>At chapter end</source>
        <translation>Am Kapitelende</translation>
    </message>
    <message>
        <source>Where they stand</source>
        <translation>An ihrer Stelle</translation>
    </message>
    <message>
        <source>Whether a document&apos;s notes are read: not at all, at the end of their chapter, or where the text refers to them</source>
        <translation>Ob die Anmerkungen eines Dokuments gelesen werden: gar nicht, am Ende ihres Kapitels oder dort, wo der Text auf sie verweist</translation>
    </message>
    <message>
        <source>Sleep timer</source>
        <translation>Einschlaftimer</translation>
    </message>
    <message>
        <source>Sleep t&amp;imer:</source>
        <translation>Einschlaf&amp;timer:</translation>
    </message>
    <message>
        <source>Pron&amp;unciations…</source>
        <translation>A&amp;ussprache…</translation>
    </message>
    <message>
        <source>How words are to be said: the pronunciation list</source>
        <translation>Wie Wörter ausgesprochen werden: die Ausspracheliste</translation>
    </message>
    <message>
        <source>Save MP3 File(s) To This Folder</source>
        <translation>MP3-Datei(en) in diesem Ordner speichern</translation>
    </message>
    <message>
        <source>Output folder for the audio files</source>
        <translation>Zielordner für die Audiodateien</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>Durch&amp;suchen...</translation>
    </message>
    <message>
        <source>Choose the folder for the audio files</source>
        <translation>Den Ordner für die Audiodateien wählen</translation>
    </message>
    <message>
        <source>Save &amp;Audio As MP3</source>
        <translation>&amp;Audio als MP3 speichern</translation>
    </message>
    <message>
        <source>Save the document as audio, in the format chosen beside this button (Ctrl+Shift+S)</source>
        <translation>Das Dokument als Audio speichern, im Format, das neben dieser Schaltfläche gewählt ist (Strg+Umschalt+S)</translation>
    </message>
    <message>
        <source>&amp;One file per chapter</source>
        <translation>Eine Datei je &amp;Kapitel</translation>
    </message>
    <message>
        <source>Save a document with an outline as one file for each of its chapters, named after them; otherwise MP3 in pieces of 100,000 characters, M4B and Opus as one file for the whole book</source>
        <translation>Ein Dokument mit Gliederung als eine Datei je Kapitel speichern, nach den Kapiteln benannt; sonst MP3 in Stücken zu 100.000 Zeichen, M4B und Opus als eine Datei für das ganze Buch</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Speichern als</translation>
    </message>
    <message>
        <source>The kind of audio file a save writes: MP3, for every player; M4B audiobook, AAC sound with chapter marks that audiobook players follow (needs ffmpeg); Opus, small files of good sound (needs opusenc, of opus-tools)</source>
        <translation>Die Art der Audiodatei, die gespeichert wird: MP3, für jeden Player; M4B-Hörbuch, AAC-Ton mit Kapitelmarken, denen Hörbuch-Player folgen (braucht ffmpeg); Opus, kleine Dateien mit gutem Klang (braucht opusenc aus opus-tools)</translation>
    </message>
    <message>
        <source>&amp;Save as:</source>
        <translation>Spe&amp;ichern als:</translation>
    </message>
    <message>
        <source>Start reading the text, or only the selected part of it; pause and resume the reading (F5 or Ctrl+R). Escape pauses. F6 and Shift+F6 go to the next and the previous sentence.</source>
        <translation>Den Text vorlesen, oder nur den markierten Teil davon; das Vorlesen anhalten und fortsetzen (F5 oder Strg+R). Esc hält an. F6 und Umschalt+F6 gehen zum nächsten und zum vorigen Satz.</translation>
    </message>
    <message>
        <source>Notes: %1</source>
        <translation>Anmerkungen: %1</translation>
    </message>
    <message>
        <source>Rate %1, from the next sentence</source>
        <translation>Tempo %1, ab dem nächsten Satz</translation>
    </message>
    <message>
        <source>This program will:</source>
        <translation>Dieses Programm kann:</translation>
    </message>
    <message>
        <source>*extract text from a PDF.</source>
        <translation>*Text aus einer PDF-Datei entnehmen.</translation>
    </message>
    <message>
        <source>This program will not:</source>
        <translation>Dieses Programm kann nicht:</translation>
    </message>
    <message>
        <source>*extract an image representing text from a PDF (text within an image within a PDF).</source>
        <translation>*ein Bild, das Text darstellt, aus einer PDF-Datei entnehmen (Text in einem Bild in einer PDF-Datei).</translation>
    </message>
    <message>
        <source>*handle password protected PDF files.</source>
        <translation>*kennwortgeschützte PDF-Dateien verarbeiten.</translation>
    </message>
    <message>
        <source>Keys:</source>
        <translation>Tasten:</translation>
    </message>
    <message>
        <source>Ctrl+O: choose a document (Select PDF File...)</source>
        <translation>Strg+O: ein Dokument wählen (PDF-Datei wählen...)</translation>
    </message>
    <message>
        <source>F5 or Ctrl+R: start, pause or resume the reading; with text selected, only the selection is read</source>
        <translation>F5 oder Strg+R: das Vorlesen starten, anhalten oder fortsetzen; ist Text markiert, wird nur die Markierung vorgelesen</translation>
    </message>
    <message>
        <source>Escape: pause the reading; while a save runs, stop the save</source>
        <translation>Esc: das Vorlesen anhalten; während gespeichert wird, das Speichern abbrechen</translation>
    </message>
    <message>
        <source>F6, Shift+F6: the next or the previous sentence, playing or paused</source>
        <translation>F6, Umschalt+F6: der nächste oder der vorige Satz, beim Vorlesen oder angehalten</translation>
    </message>
    <message>
        <source>Ctrl+Page Down, Ctrl+Page Up: the next chapter; the start of this chapter, or the one before</source>
        <translation>Strg+Bild ab, Strg+Bild auf: das nächste Kapitel; der Anfang dieses Kapitels oder das vorige</translation>
    </message>
    <message>
        <source>Ctrl+Home: the top of the text</source>
        <translation>Strg+Pos1: der Anfang des Textes</translation>
    </message>
    <message>
        <source>Ctrl+I: where the reading is, and the time heard and left of the chapter and the book</source>
        <translation>Strg+I: wo das Vorlesen steht und die gehörte und verbleibende Zeit von Kapitel und Buch</translation>
    </message>
    <message>
        <source>Ctrl+T: the sleep timer&apos;s next choice (Off, 15 to 90 minutes, end of chapter)</source>
        <translation>Strg+T: die nächste Einstellung des Einschlaftimers (Aus, 15 bis 90 Minuten, Kapitelende)</translation>
    </message>
    <message>
        <source>Ctrl+S: save the text to a text file</source>
        <translation>Strg+S: den Text in einer Textdatei speichern</translation>
    </message>
    <message>
        <source>Ctrl+Shift+S: save the document as audio (MP3, M4B or Opus, as &quot;Save as&quot; says)</source>
        <translation>Strg+Umschalt+S: das Dokument als Audio speichern (MP3, M4B oder Opus, wie »Speichern als« angibt)</translation>
    </message>
    <message>
        <source>F1: this help</source>
        <translation>F1: diese Hilfe</translation>
    </message>
    <message>
        <source>Tab, Shift+Tab: the next or the previous control</source>
        <translation>Tab, Umschalt+Tab: das nächste oder das vorige Bedienelement</translation>
    </message>
    <message>
        <source>Alt and an underlined letter: press that button, tick that box or go to that list</source>
        <translation>Alt und ein unterstrichener Buchstabe: diese Schaltfläche drücken, dieses Kästchen ankreuzen oder zu dieser Liste gehen</translation>
    </message>
    <message>
        <source>It reads:</source>
        <translation>Es liest:</translation>
    </message>
    <message>
        <source>*%1 documents, chosen or dropped on the window (all but PDF and plain text through pandoc, where it is installed).</source>
        <translation>*Dokumente als %1, ausgewählt oder auf das Fenster gezogen (alle außer PDF und reinem Text über pandoc, sofern installiert).</translation>
    </message>
    <message>
        <source>It saves:</source>
        <translation>Es speichert:</translation>
    </message>
    <message>
        <source>*the document as audio files in the folder of &quot;Save MP3 File(s) To This Folder&quot;, in the format of &quot;Save as&quot;: MP3, one file for each 100,000 characters; M4B audiobook (through ffmpeg) or Opus (through opusenc), one file for the whole book; or, for each, one file for each chapter. Each is tagged with its title, author and chapter marks.</source>
        <translation>*das Dokument als Audiodateien im Ordner von »MP3-Datei(en) in diesem Ordner speichern«, im Format von »Speichern als«: MP3, eine Datei je 100.000 Zeichen; M4B-Hörbuch (über ffmpeg) oder Opus (über opusenc), eine Datei für das ganze Buch; oder jeweils eine Datei je Kapitel. Jede erhält Titel, Autor und Kapitelmarken als Tags.</translation>
    </message>
    <message>
        <source>*the text, as a text file.</source>
        <translation>*den Text als Textdatei.</translation>
    </message>
    <message>
        <source>It keeps:</source>
        <translation>Es merkt sich:</translation>
    </message>
    <message>
        <source>*your choices, in %1.</source>
        <translation>*Ihre Einstellungen, in %1.</translation>
    </message>
    <message>
        <source>*the place last heard in each document, in %1.</source>
        <translation>*die zuletzt gehörte Stelle jedes Dokuments, in %1.</translation>
    </message>
    <message>
        <source>*your pronunciation list (Pronunciations…), in %1.</source>
        <translation>*Ihre Ausspracheliste (Aussprache…), in %1.</translation>
    </message>
    <message>
        <source>*the window&apos;s size.</source>
        <translation>*die Größe des Fensters.</translation>
    </message>
    <message>
        <source>Would you like this software to open the folder where these sample files are stored (so that you can view them before working with them)?</source>
        <translation>Soll das Programm den Ordner öffnen, in dem diese Beispieldateien liegen (damit Sie sie ansehen können, bevor Sie mit ihnen arbeiten)?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Select PDF File</source>
        <translation>PDF-Datei auswählen</translation>
    </message>
    <message>
        <source>Documents (*.pdf *.epub *.docx *.odt *.html *.htm *.md *.rtf *.txt)</source>
        <translation>Dokumente (*.pdf *.epub *.docx *.odt *.html *.htm *.md *.rtf *.txt)</translation>
    </message>
    <message>
        <source>PDF Documents (*.pdf)</source>
        <translation>PDF-Dokumente (*.pdf)</translation>
    </message>
    <message>
        <source>Taking out the text of %1…</source>
        <translation>Der Text von %1 wird entnommen…</translation>
    </message>
    <message>
        <source>The text of %1 is ready</source>
        <translation>Der Text von %1 ist bereit</translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation>Bitte wählen Sie einen Ordner:</translation>
    </message>
</context>
<context>
    <name>orv::PronunciationEntryDialog</name>
    <message>
        <source>Words</source>
        <translation>Wörter</translation>
    </message>
    <message>
        <source>The words to say another way, or a regular expression between slashes, such as /(\d+) ?km\b/</source>
        <translation>Die Wörter, die anders gesprochen werden, oder ein regulärer Ausdruck zwischen Schrägstrichen, etwa /(\d+) ?km\b/</translation>
    </message>
    <message>
        <source>Say as</source>
        <translation>Sprechen als</translation>
    </message>
    <message>
        <source>How to say them; in a regular expression&apos;s entry \1 to \9 stand for what its groups matched</source>
        <translation>Wie sie gesprochen werden; im Eintrag eines regulären Ausdrucks stehen \1 bis \9 für das, was seine Gruppen trafen</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>&amp;Groß-/Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>Only where the words are written just so, capitals and all</source>
        <translation>Nur wo die Wörter genau so geschrieben sind, mit Großbuchstaben und allem</translation>
    </message>
    <message>
        <source>Say &amp;nothing (skip)</source>
        <translation>&amp;Nichts sagen (überspringen)</translation>
    </message>
    <message>
        <source>The words are passed over in silence</source>
        <translation>Die Wörter werden schweigend übergangen</translation>
    </message>
    <message>
        <source>Re&amp;gular expression</source>
        <translation>&amp;Regulärer Ausdruck</translation>
    </message>
    <message>
        <source>The words are a regular expression</source>
        <translation>Die Wörter sind ein regulärer Ausdruck</translation>
    </message>
    <message>
        <source>Why the entry cannot be kept as it is</source>
        <translation>Warum der Eintrag so nicht bleiben kann</translation>
    </message>
    <message>
        <source>&amp;Words:</source>
        <translation>&amp;Wörter:</translation>
    </message>
    <message>
        <source>Say &amp;as:</source>
        <translation>Sprechen &amp;als:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Keep the entry</source>
        <translation>Den Eintrag behalten</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Leave the list as it was (Escape)</source>
        <translation>Die Liste lassen, wie sie war (Escape)</translation>
    </message>
    <message>
        <source>its file would read it back as %1</source>
        <translation>seine Datei läse ihn zurück als %1</translation>
    </message>
</context>
<context>
    <name>orv::PronunciationsDialog</name>
    <message>
        <source>How words are said when the text is read or saved</source>
        <translation>Wie Wörter gesprochen werden, wenn der Text vorgelesen oder gespeichert wird</translation>
    </message>
    <message>
        <source>Pronunciations</source>
        <translation>Aussprache</translation>
    </message>
    <message>
        <source>Each entry: the words, how they are said, and its options. F2 edits the entry, Delete removes it</source>
        <translation>Jeder Eintrag: die Wörter, wie sie gesprochen werden, und seine Optionen. F2 bearbeitet den Eintrag, Entf entfernt ihn</translation>
    </message>
    <message>
        <source>Words</source>
        <translation>Wörter</translation>
    </message>
    <message>
        <source>Said as</source>
        <translation>Gesprochen als</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>&amp;Words and how they are said:</source>
        <translation>&amp;Wörter und wie sie gesprochen werden:</translation>
    </message>
    <message>
        <source>&amp;Add…</source>
        <translation>&amp;Hinzufügen…</translation>
    </message>
    <message>
        <source>Add words and how to say them</source>
        <translation>Wörter und ihre Aussprache hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Edit…</source>
        <translation>&amp;Bearbeiten…</translation>
    </message>
    <message>
        <source>Change the chosen entry (F2)</source>
        <translation>Den gewählten Eintrag ändern (F2)</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Take the chosen entry out of the list (Delete)</source>
        <translation>Den gewählten Eintrag aus der Liste nehmen (Entf)</translation>
    </message>
    <message>
        <source>&amp;Say it</source>
        <translation>&amp;Sprechen</translation>
    </message>
    <message>
        <source>Hear the chosen entry as the reading will say it, with the window&apos;s voice, volume and rate</source>
        <translation>Den gewählten Eintrag hören, wie das Vorlesen ihn sagen wird, mit Stimme, Lautstärke und Tempo des Fensters</translation>
    </message>
    <message>
        <source>What became of the last command</source>
        <translation>Was aus dem letzten Befehl wurde</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Keep the list and use it from the next sentence read</source>
        <translation>Die Liste behalten und ab dem nächsten gelesenen Satz verwenden</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Abbre&amp;chen</translation>
    </message>
    <message>
        <source>Leave the list as it was before (Escape)</source>
        <translation>Die Liste lassen, wie sie vorher war (Escape)</translation>
    </message>
</context>
<context>
    <name>orv::SleepControl</name>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 Minuten</translation>
    </message>
    <message>
        <source>End of chapter</source>
        <translation>Kapitelende</translation>
    </message>
    <message>
        <source>Pauses the reading after this much listening, or at the chapter&apos;s end</source>
        <translation>Hält das Vorlesen nach so langem Zuhören an, oder am Ende des Kapitels</translation>
    </message>
    <message>
        <source>Sleep timer: 1 minute left</source>
        <translation>Einschlaftimer: noch 1 Minute</translation>
    </message>
    <message>
        <source>Sleep timer: %1 minutes left</source>
        <translation>Einschlaftimer: noch %1 Minuten</translation>
    </message>
    <message>
        <source>Sleep timer: %1 seconds left</source>
        <translation>Einschlaftimer: noch %1 Sekunden</translation>
    </message>
    <message>
        <source>Sleep timer: at the end of the chapter</source>
        <translation>Einschlaftimer: am Ende des Kapitels</translation>
    </message>
    <message>
        <source>Sleep timer off</source>
        <translation>Einschlaftimer aus</translation>
    </message>
    <message>
        <source>Sleep timer: reading paused</source>
        <translation>Einschlaftimer: Vorlesen angehalten</translation>
    </message>
</context>
<context>
    <name>orv::Splash</name>
    <message>
        <source>Hide this at next startup</source>
        <translation>Beim nächsten Start nicht mehr zeigen</translation>
    </message>
    <message>
        <source>The splash picture %1 could not be loaded: %2</source>
        <translation>Das Startbild %1 konnte nicht geladen werden: %2</translation>
    </message>
</context>
<context>
    <name>orv::WhereAmI</name>
    <message numerus="yes">
        <source>%n minute</source>
        <translation>
            <numerusform>%n Minute</numerusform>
            <numerusform>%n Minuten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minutes</source>
        <translation>
            <numerusform>%n Minute</numerusform>
            <numerusform>%n Minuten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour</source>
        <translation>
            <numerusform>%n Stunde</numerusform>
            <numerusform>%n Stunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hours</source>
        <translation>
            <numerusform>%n Stunde</numerusform>
            <numerusform>%n Stunden</numerusform>
        </translation>
    </message>
    <message>
        <source>less than a minute</source>
        <translation>weniger als eine Minute</translation>
    </message>
    <message>
        <source>There is no text to read.</source>
        <translation>Es gibt keinen Text zum Vorlesen.</translation>
    </message>
    <message>
        <source>%1 heard, %2 left in the book; %3% of the book.</source>
        <translation>%1 gehört, %2 übrig im Buch; %3 % des Buchs.</translation>
    </message>
    <message>
        <source>Before chapter 1 of %1</source>
        <translation>Vor Kapitel 1 von %1</translation>
    </message>
    <message>
        <source>Chapter %1 of %2</source>
        <translation>Kapitel %1 von %2</translation>
    </message>
    <message>
        <source>before chapter 1</source>
        <translation>vor Kapitel 1</translation>
    </message>
    <message>
        <source>in the chapter</source>
        <translation>im Kapitel</translation>
    </message>
    <message>
        <source>%1 heard, %2 left %3; </source>
        <translation>%1 gehört, %2 übrig %3; </translation>
    </message>
</context>
</TS>
