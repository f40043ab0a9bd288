<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>Orvalen</name>
    <message>
        <source>PDF, EPUB, DOCX, ODT, HTML, Markdown, RTF or plain text</source>
        <translation>PDF, EPUB, DOCX, ODT, HTML, Markdown, RTF ou texte brut</translation>
    </message>
    <message>
        <source>Document file path</source>
        <translation>Chemin du fichier document</translation>
    </message>
    <message>
        <source>The document to read: %1</source>
        <translation>Le document à lire&#xa0;: %1</translation>
    </message>
    <message>
        <source>Choose a document to read: %1</source>
        <translation>Choisissez un document à lire&#xa0;: %1</translation>
    </message>
    <message>
        <source>Choose the document to read: %1 (Ctrl+O)</source>
        <translation>Choisir le document à lire&#xa0;: %1 (Ctrl+O)</translation>
    </message>
    <message>
        <source>Clear the text and the document file path</source>
        <translation>Effacer le texte et le chemin du fichier document</translation>
    </message>
    <message>
        <source>What this program reads, saves and keeps, and its keys (F1)</source>
        <translation>Ce que ce programme lit, enregistre et conserve, et ses touches (F1)</translation>
    </message>
    <message>
        <source>Start &amp;Reading</source>
        <translation>Commencer &amp;la lecture</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>&amp;Resume</source>
        <translation>&amp;Reprendre</translation>
    </message>
    <message>
        <source>Reading…</source>
        <translation>Lecture…</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>En pause</translation>
    </message>
    <message>
        <source>Paused at: %1</source>
        <translation>En pause à&#xa0;: %1</translation>
    </message>
    <message>
        <source>Finished reading</source>
        <translation>Lecture terminée</translation>
    </message>
    <message>
        <source>Stopped reading</source>
        <translation>Lecture arrêtée</translation>
    </message>
    <message>
        <source>Choose a document first: PDF, EPUB, DOCX, ODT, HTML, Markdown, RTF or plain text</source>
        <translation>Choisissez d’abord un document&#xa0;: PDF, EPUB, DOCX, ODT, HTML, Markdown, RTF ou texte brut</translation>
    </message>
    <message>
        <source>Chapter: %1</source>
        <translation>Chapitre&#xa0;: %1</translation>
    </message>
    <message>
        <source>This is the last chapter</source>
        <translation>C’est le dernier chapitre</translation>
    </message>
    <message>
        <source>This text has no chapters</source>
        <translation>Ce texte n’a pas de chapitres</translation>
    </message>
    <message>
        <source>Top of the text</source>
        <translation>Début du texte</translation>
    </message>
    <message>
        <source>Continuing at: %1</source>
        <translation>Reprise à&#xa0;: %1</translation>
    </message>
    <message>
        <source>Continuing at: %1 (%2)</source>
        <translation>Reprise à&#xa0;: %1 (%2)</translation>
    </message>
    <message>
        <source>The place in the document could not be kept: %1</source>
        <translation>L’endroit du document n’a pas pu être conservé&#xa0;: %1</translation>
    </message>
    <message>
        <source>The reading stopped: %1</source>
        <translation>La lecture s’est arrêtée&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>orv::MainWindow</name>
    <message>
        <source>Volume Level = </source>
        <translation>Niveau du volume = </translation>
    </message>
    <message>
        <source>Speech Rate = </source>
        <translation>Débit de parole = </translation>
    </message>
    <message>
        <source>Ca&amp;ncel</source>
        <translation>A&amp;nnuler</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Stop saving the audio files</source>
        <translation>Arrêter l’enregistrement des fichiers audio</translation>
    </message>
    <message>
        <source>PDF File</source>
        <translation>Fichier PDF</translation>
    </message>
    <message>
        <source>Select PDF &amp;File...</source>
        <translation>Choisir un &amp;fichier PDF...</translation>
    </message>
    <message>
        <source>S&amp;kip page headers, footers and numbers</source>
        <translation>&amp;Omettre les en-têtes, pieds et numéros de page</translation>
    </message>
    <message>
        <source>Leaves out running headers, footers and page numbers and joins words broken at line ends, for the text box, reading and saving</source>
        <translation>Omet les en-têtes, les pieds de page et les numéros de page, et recolle les mots coupés en fin de ligne, pour la zone de texte, la lecture et l’enregistrement</translation>
    </message>
    <message>
        <source>Text To Read</source>
        <translation>Texte à lire</translation>
    </message>
    <message>
        <source>Text to read</source>
        <translation>Texte à lire</translation>
    </message>
    <message>
        <source>&amp;Load Text From Text File</source>
        <translation>C&amp;harger un fichier texte</translation>
    </message>
    <message>
        <source>Load the text from a text file</source>
        <translation>Charger le texte depuis un fichier texte</translation>
    </message>
    <message>
        <source>Save &amp;Text To Text File</source>
        <translation>Enregistrer en fichier &amp;texte</translation>
    </message>
    <message>
        <source>Save the text to a text file (Ctrl+S)</source>
        <translation>Enregistrer le texte dans un fichier texte (Ctrl+S)</translation>
    </message>
    <message>
        <source>&amp;Clear Text</source>
        <translation>&amp;Effacer le texte</translation>
    </message>
    <message>
        <source>Load Sample/&amp;Example File</source>
        <translation>Fichier d’e&amp;xemple</translation>
    </message>
    <message>
        <source>Load the sample documents</source>
        <translation>Charger les documents d’exemple</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>Chapter</source>
        <translation>Chapitre</translation>
    </message>
    <message>
        <source>Go to a chapter of the document (Ctrl+Page Down and Ctrl+Page Up for the next and the previous one, Ctrl+Home for the top)</source>
        <translation>Aller à un chapitre du document (Ctrl+Page suivante et Ctrl+Page précédente pour le suivant et le précédent, Ctrl+Début pour le début)</translation>
    </message>
    <message>
        <source>Voice Used</source>
        <translation>Voix utilisée</translation>
    </message>
    <message>
        <source>Voice</source>
        <translation>Voix</translation>
    </message>
    <message>
        <source>Volume Control</source>
        <translation>Réglage du volume</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Min.</source>
        <translation>Min.</translation>
    </message>
    <message>
        <source>Minimum volume</source>
        <translation>Volume minimal</translation>
    </message>
    <message>
        <source>Max.</source>
        <translation>Max.</translation>
    </message>
    <message>
        <source>Maximum volume</source>
        <translation>Volume maximal</translation>
    </message>
    <message>
        <source>Speed of Speech</source>
        <translation>Vitesse de la parole</translation>
    </message>
    <message>
        <source>Speech rate</source>
        <translation>Débit de parole</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>Lent</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Rapide</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Rea&amp;d notes:</source>
        <translation>Lire le&amp;s notes&#xa0;:</translation>
    </message>
    <message>
        <source>Skip notes</source>
        <translation>Ne pas les lire</translation>
    </message>
    <message>
        <source>At chapter end</source>
        <translation>En fin de chapitre</translation>
    </message>
    <message>
        <source>Where they stand</source>
        <translation>À leur place</translation>
    </message>
    <message>
        <source>Whether a document&apos;s notes are read: not at all, at the end of their chapter, or where the text refers to them</source>
        <translation>Si les notes d’un document sont lues&#xa0;: pas du tout, à la fin de leur chapitre, ou là où le texte y renvoie</translation>
    </message>
    <message>
        <source>Sleep timer</source>
        <translation>Arrêt programmé</translation>
    </message>
    <message>
        <source>Sleep t&amp;imer:</source>
        <translation>Arrêt progra&amp;mmé&#xa0;:</translation>
    </message>
    <message>
        <source>Pron&amp;unciations…</source>
        <translation>Prononc&amp;iations…</translation>
    </message>
    <message>
        <source>How words are to be said: the pronunciation list</source>
        <translation>Comment les mots doivent être dits&#xa0;: la liste des prononciations</translation>
    </message>
    <message>
        <source>Save MP3 File(s) To This Folder</source>
        <translation>Enregistrer le ou les fichiers MP3 dans ce dossier</translation>
    </message>
    <message>
        <source>Output folder for the audio files</source>
        <translation>Dossier de sortie des fichiers audio</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>Parco&amp;urir...</translation>
    </message>
    <message>
        <source>Choose the folder for the audio files</source>
        <translation>Choisir le dossier des fichiers audio</translation>
    </message>
    <message>
        <source>Save &amp;Audio As MP3</source>
        <translation>Enregistrer l’au&amp;dio en MP3</translation>
    </message>
    <message>
        <source>Save the document as audio, in the format chosen beside this button (Ctrl+Shift+S)</source>
        <translation>Enregistrer le document en audio, au format choisi à côté de ce bouton (Ctrl+Maj+S)</translation>
    </message>
    <message>
        <source>&amp;One file per chapter</source>
        <translation>Un fichier par &amp;chapitre</translation>
    </message>
    <message>
        <source>Save a document with an outline as one file for each of its chapters, named after them; otherwise MP3 in pieces of 100,000 characters, M4B and Opus as one file for the whole book</source>
        <translation>Enregistrer un document doté d’une table des matières en un fichier par chapitre, nommé d’après lui&#xa0;; sinon MP3 en morceaux de 100&#xa0;000 caractères, M4B et Opus en un seul fichier pour tout le livre</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Enregistrer en</translation>
    </message>
    <message>
        <source>The kind of audio file a save writes: MP3, for every player; M4B audiobook, AAC sound with chapter marks that audiobook players follow (needs ffmpeg); Opus, small files of good sound (needs opusenc, of opus-tools)</source>
        <translation>Le type de fichier audio qu’écrit un enregistrement&#xa0;: MP3, pour tous les lecteurs&#xa0;; livre audio M4B, son AAC avec des marques de chapitre que suivent les lecteurs de livres audio (nécessite ffmpeg)&#xa0;; Opus, de petits fichiers d’un bon son (nécessite opusenc, d’opus-tools)</translation>
    </message>
    <message>
        <source>&amp;Save as:</source>
        <translation>Enre&amp;gistrer en&#xa0;:</translation>
    </message>
    <message>
        <source>Start reading the text, or only the selected part of it; pause and resume the reading (F5 or Ctrl+R). Escape pauses. F6 and Shift+F6 go to the next and the previous sentence.</source>
        <translation>Commencer la lecture du texte, ou de sa seule partie sélectionnée&#xa0;; mettre en pause et reprendre la lecture (F5 ou Ctrl+R). Échap met en pause. F6 et Maj+F6 vont à la phrase suivante et à la précédente.</translation>
    </message>
</context>
<context>
    <name>orv::SleepControl</name>
    <message>
        <source>Off</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 minutes</translation>
    </message>
    <message>
        <source>End of chapter</source>
        <translation>Fin du chapitre</translation>
    </message>
    <message>
        <source>Pauses the reading after this much listening, or at the chapter&apos;s end</source>
        <translation>Met la lecture en pause après ce temps d’écoute, ou à la fin du chapitre</translation>
    </message>
    <message>
        <source>Sleep timer: 1 minute left</source>
        <translation>Arrêt programmé&#xa0;: encore 1 minute</translation>
    </message>
    <message>
        <source>Sleep timer: %1 minutes left</source>
        <translation>Arrêt programmé&#xa0;: encore %1 minutes</translation>
    </message>
    <message>
        <source>Sleep timer: %1 seconds left</source>
        <translation>Arrêt programmé&#xa0;: encore %1 secondes</translation>
    </message>
    <message>
        <source>Sleep timer: at the end of the chapter</source>
        <translation>Arrêt programmé&#xa0;: à la fin du chapitre</translation>
    </message>
    <message>
        <source>Sleep timer off</source>
        <translation>Arrêt programmé désactivé</translation>
    </message>
    <message>
        <source>Sleep timer: reading paused</source>
        <translation>Arrêt programmé&#xa0;: lecture en pause</translation>
    </message>
</context>
</TS>
