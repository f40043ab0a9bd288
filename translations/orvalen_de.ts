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
</TS>
