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
    <message>
        <source>: the document has no chapters (no headings of levels 1 and 2)</source>
        <translation>&#xa0;: le document n’a pas de chapitres (pas de titres de niveaux 1 et 2)</translation>
    </message>
    <message>
        <source>: the outline could not be read</source>
        <translation>&#xa0;: le plan n’a pas pu être lu</translation>
    </message>
    <message>
        <source>: the document has no chapters in its outline</source>
        <translation>&#xa0;: le document n’a pas de chapitres dans son plan</translation>
    </message>
    <message>
        <source>this command opens the window</source>
        <translation>cette commande ouvre la fenêtre</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; needs %2</source>
        <translation>l’option «&#xa0;%1&#xa0;» demande %2</translation>
    </message>
    <message>
        <source>from %1</source>
        <translation>à partir de %1</translation>
    </message>
    <message>
        <source>from %1 to %2</source>
        <translation>de %1 à %2</translation>
    </message>
    <message>
        <source>save each document&apos;s speech as MP3 files, as the
window&apos;s &quot;Save Audio As MP3&quot; button does</source>
        <translation>enregistrer la parole de chaque document en fichiers
MP3, comme le bouton «&#xa0;Enregistrer l’audio en MP3&#xa0;»
de la fenêtre</translation>
    </message>
    <message>
        <source>read DOCUMENT aloud through the sound server, or - for
standard input; the sentence last heard is kept as
the document&apos;s place</source>
        <translation>lire DOCUMENT à voix haute par le serveur de son, ou
- pour l’entrée standard&#xa0;; la dernière phrase
entendue est gardée comme la place du document</translation>
    </message>
    <message>
        <source>with --speak, go on from the document&apos;s kept place
(where the last reading of it stopped); places are
kept in $XDG_STATE_HOME/orvalen/places.json
(~/.local/state/orvalen/places.json)</source>
        <translation>avec --speak, reprendre à la place gardée du document
(là où sa dernière lecture s’est arrêtée)&#xa0;; les
places sont gardées dans
$XDG_STATE_HOME/orvalen/places.json
(~/.local/state/orvalen/places.json)</translation>
    </message>
    <message>
        <source>invalid stop time &apos;%1&apos; (a number of seconds, minutes or hours, as 90s, 30m or 1h, or chapter)</source>
        <translation>durée d’arrêt «&#xa0;%1&#xa0;» invalide (un nombre de secondes, de minutes ou d’heures, comme 90s, 30m ou 1h, ou chapter)</translation>
    </message>
    <message>
        <source>with --speak, fade out and stop after WHEN of
listening (90s, 30m, 1h) or, with chapter, where
the next chapter starts; the place is kept</source>
        <translation>avec --speak, baisser le son et s’arrêter après WHEN
d’écoute (90s, 30m, 1h) ou, avec chapter, là où
commence le chapitre suivant&#xa0;; la place est gardée</translation>
    </message>
    <message>
        <source>write the text that would be read to standard output</source>
        <translation>écrire le texte qui serait lu sur la sortie standard</translation>
    </message>
    <message>
        <source>list the document&apos;s chapters (a PDF&apos;s outline, the
headings of the other kinds), one a line: level,
page (PDF only) and title, separated by tabs</source>
        <translation>lister les chapitres du document (le plan d’un PDF,
les titres des autres sortes), un par ligne&#xa0;: niveau,
page (PDF seulement) et titre, séparés par des
tabulations</translation>
    </message>
    <message>
        <source>list the installed voices, one a line: engine,
identifier, language and whether it can be saved
into files (yes or no), separated by tabs</source>
        <translation>lister les voix installées, une par ligne&#xa0;: moteur,
identifiant, langue et si elle peut être enregistrée
en fichiers (yes ou no), séparés par des tabulations</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>un dossier</translation>
    </message>
    <message>
        <source>save audio files into DIR (default: the remembered
folder)</source>
        <translation>enregistrer les fichiers audio dans DIR (par défaut&#xa0;:
le dossier retenu)</translation>
    </message>
    <message>
        <source>a voice</source>
        <translation>une voix</translation>
    </message>
    <message>
        <source>a voice&apos;s identifier from --list-voices, or its name,
its language or part of its description (default:
the remembered voice)</source>
        <translation>l’identifiant d’une voix pris dans --list-voices, ou
son nom, sa langue ou une partie de sa description
(par défaut&#xa0;: la voix retenue)</translation>
    </message>
    <message>
        <source>invalid volume &apos;%1&apos; (a whole number %2)</source>
        <translation>volume «&#xa0;%1&#xa0;» invalide (un nombre entier %2)</translation>
    </message>
    <message>
        <source>volume from 0 (silent) to 100 (default: remembered)</source>
        <translation>volume de 0 (muet) à 100 (par défaut&#xa0;: retenu)</translation>
    </message>
    <message>
        <source>invalid rate &apos;%1&apos; (a whole number %2)</source>
        <translation>vitesse «&#xa0;%1&#xa0;» invalide (un nombre entier %2)</translation>
    </message>
    <message>
        <source>speed from -10 (slow) to 10 (fast) (default: remembered)</source>
        <translation>vitesse de -10 (lent) à 10 (rapide) (par défaut&#xa0;:
retenue)</translation>
    </message>
    <message>
        <source>leave out a PDF&apos;s running headers, footers and page
numbers and join words broken at line ends</source>
        <translation>omettre les en-têtes, pieds de page et numéros de
page d’un PDF et rejoindre les mots coupés en fin
de ligne</translation>
    </message>
    <message>
        <source>read a PDF&apos;s text as it stands (default: remembered)</source>
        <translation>lire le texte d’un PDF tel qu’il est (par défaut&#xa0;:
retenu)</translation>
    </message>
    <message>
        <source>invalid notes &apos;%1&apos; (skip, end or in-place)</source>
        <translation>notes «&#xa0;%1&#xa0;» invalides (skip, end ou in-place)</translation>
    </message>
    <message>
        <source>where a document&apos;s notes are read: skip (not at
all), end (at the end of their chapter) or in-place
(where the text refers to them); a PDF&apos;s footnotes
go only with --tidy, and in-place leaves them where
they stand (default: remembered)</source>
        <translation>où les notes d’un document sont lues&#xa0;: skip (pas du
tout), end (à la fin de leur chapitre) ou in-place
(là où le texte y renvoie)&#xa0;; les notes de bas de
page d’un PDF seulement avec --tidy, et in-place
les laisse où elles sont (par défaut&#xa0;: retenu)</translation>
    </message>
    <message>
        <source>invalid split &apos;%1&apos; (chapters or pieces)</source>
        <translation>découpage «&#xa0;%1&#xa0;» invalide (chapters ou pieces)</translation>
    </message>
    <message>
        <source>chapters: one file per chapter of the document,
named &quot;NAME - 01 - TITLE.mp3&quot; (or .m4b, .opus);
pieces: for MP3, NAME.mp3, NAME2.mp3, ... of at
most 100000 characters each, for M4B and Opus the
whole book in one file, NAME.m4b or NAME.opus
(default: remembered); every file marks its chapters</source>
        <translation>chapters&#xa0;: un fichier par chapitre du document,
nommé «&#xa0;NAME - 01 - TITLE.mp3&#xa0;» (ou .m4b, .opus)&#xa0;;
pieces&#xa0;: pour MP3, NAME.mp3, NAME2.mp3, ... d’au
plus 100000 caractères chacun, pour M4B et Opus le
livre entier en un fichier, NAME.m4b ou NAME.opus
(par défaut&#xa0;: retenu)&#xa0;; chaque fichier marque ses
chapitres</translation>
    </message>
    <message>
        <source>invalid format &apos;%1&apos; (mp3, m4b or opus)</source>
        <translation>format «&#xa0;%1&#xa0;» invalide (mp3, m4b ou opus)</translation>
    </message>
    <message>
        <source>mp3 (lame), m4b: an M4B audiobook (ffmpeg), or opus
(opusenc, of opus-tools) (default: mp3)</source>
        <translation>mp3 (lame), m4b&#xa0;: un livre audio M4B (ffmpeg), ou
opus (opusenc, d’opus-tools) (par défaut&#xa0;: mp3)</translation>
    </message>
    <message>
        <source>a picture file</source>
        <translation>un fichier d’image</translation>
    </message>
    <message>
        <source>put the picture FILE (JPEG or PNG) into every file
as its cover (default: the document&apos;s own, if any)</source>
        <translation>mettre l’image FILE (JPEG ou PNG) dans chaque fichier
comme sa couverture (par défaut&#xa0;: celle du
document, s’il en a une)</translation>
    </message>
    <message>
        <source>invalid number of jobs &apos;%1&apos; (a whole number %2)</source>
        <translation>nombre de tâches «&#xa0;%1&#xa0;» invalide (un nombre entier %2)</translation>
    </message>
    <message>
        <source>run at most N encoders at once (MP3 pieces, M4B or
Opus files) (default: one per core, or ORVALEN_JOBS
when that is fewer)</source>
        <translation>faire tourner au plus N encodeurs à la fois (parties
MP3, fichiers M4B ou Opus) (par défaut&#xa0;: un par
cœur, ou ORVALEN_JOBS s’il est plus petit)</translation>
    </message>
    <message>
        <source>with --save-mp3, leave out a document whose files
in the format and split asked for (for M4B and Opus
in pieces, the one file of the whole book) are all
there, whole and tagged as saved from it</source>
        <translation>avec --save-mp3, omettre un document dont les
fichiers au format et au découpage demandés (pour
M4B et Opus en pieces, le fichier unique du livre
entier) sont tous là, complets et marqués comme
enregistrés à partir de lui</translation>
    </message>
    <message>
        <source>a file</source>
        <translation>un fichier</translation>
    </message>
    <message>
        <source>append one JSON line per document to FILE: its path,
status (saved, skipped, failed, stopped), audio files,
characters, seconds of audio and of work, and why
it failed; many runs can share one FILE</source>
        <translation>ajouter à FILE une ligne JSON par document&#xa0;: son
chemin, son état (saved, skipped, failed, stopped),
ses fichiers audio, ses caractères, les secondes
d’audio et de travail, et pourquoi il a échoué&#xa0;;
plusieurs exécutions peuvent partager un FILE</translation>
    </message>
    <message>
        <source>a file, or - for standard input</source>
        <translation>un fichier, ou - pour l’entrée standard</translation>
    </message>
    <message>
        <source>save the documents FILE lists, one a line (- for
standard input), besides those named</source>
        <translation>enregistrer les documents que FILE liste, un par
ligne (- pour l’entrée standard), en plus de ceux
nommés</translation>
    </message>
    <message>
        <source>the --files-from list is separated by NULs (find
-print0), so names may hold line breaks</source>
        <translation>la liste de --files-from est séparée par des NUL
(find -print0), les noms peuvent donc contenir des
sauts de ligne</translation>
    </message>
    <message>
        <source>say words as the list FILE tells (lines such as
&quot;Hermione = her MY oh nee&quot;); a line it cannot take
is told as FILE:LINE and passed over (default:
~/.config/orvalen/pronunciations.txt, then
pronunciations-LANG.txt there for the voice&apos;s
language LANG, such as de)</source>
        <translation>dire les mots comme la liste FILE l’indique (lignes
telles que «&#xa0;Hermione = her MY oh nee&#xa0;»)&#xa0;; une
ligne qu’elle ne peut prendre est signalée comme
FILE:LINE et passée (par défaut&#xa0;:
~/.config/orvalen/pronunciations.txt, puis
pronunciations-LANG.txt au même endroit pour la
langue LANG de la voix, comme de)</translation>
    </message>
    <message>
        <source>with --text, write the text as the voice receives it:
with the pronunciation list applied</source>
        <translation>avec --text, écrire le texte tel que la voix le
reçoit&#xa0;: avec la liste des prononciations appliquée</translation>
    </message>
    <message>
        <source>display this help and exit</source>
        <translation>afficher cette aide et quitter</translation>
    </message>
    <message>
        <source>output version information and exit</source>
        <translation>afficher les informations de version et quitter</translation>
    </message>
    <message>
        <source>--tidy and --no-tidy go with --save-mp3, --speak or --text</source>
        <translation>--tidy et --no-tidy vont avec --save-mp3, --speak ou --text</translation>
    </message>
    <message>
        <source>--notes goes with --save-mp3, --speak or --text</source>
        <translation>--notes va avec --save-mp3, --speak ou --text</translation>
    </message>
    <message>
        <source>--split goes with --save-mp3</source>
        <translation>--split va avec --save-mp3</translation>
    </message>
    <message>
        <source>--format and --cover go with --save-mp3</source>
        <translation>--format et --cover vont avec --save-mp3</translation>
    </message>
    <message>
        <source>--skip-existing, --report and --files-from go with --save-mp3</source>
        <translation>--skip-existing, --report et --files-from vont avec --save-mp3</translation>
    </message>
    <message>
        <source>--null goes with --files-from</source>
        <translation>--null va avec --files-from</translation>
    </message>
    <message>
        <source>--resume goes with --speak</source>
        <translation>--resume va avec --speak</translation>
    </message>
    <message>
        <source>--stop-after goes with --speak</source>
        <translation>--stop-after va avec --speak</translation>
    </message>
    <message>
        <source>--as-spoken goes with --text</source>
        <translation>--as-spoken va avec --text</translation>
    </message>
    <message>
        <source>--pronunciations goes with --save-mp3, --speak or --text --as-spoken</source>
        <translation>--pronunciations va avec --save-mp3, --speak ou --text --as-spoken</translation>
    </message>
    <message>
        <source>--out, --voice, --volume and --rate go with --save-mp3 or --speak</source>
        <translation>--out, --voice, --volume et --rate vont avec --save-mp3 ou --speak</translation>
    </message>
    <message>
        <source>--jobs goes with --save-mp3</source>
        <translation>--jobs va avec --save-mp3</translation>
    </message>
    <message>
        <source>the window opens one document; use --save-mp3 for several</source>
        <translation>la fenêtre ouvre un seul document&#xa0;; utilisez --save-mp3 pour plusieurs</translation>
    </message>
    <message>
        <source>--save-mp3 needs at least one document</source>
        <translation>--save-mp3 demande au moins un document</translation>
    </message>
    <message>
        <source>--save-mp3 reads document files, not standard input</source>
        <translation>--save-mp3 lit des fichiers de documents, pas l’entrée standard</translation>
    </message>
    <message>
        <source>--speak reads one document (or - for standard input)</source>
        <translation>--speak lit un seul document (ou - pour l’entrée standard)</translation>
    </message>
    <message>
        <source>--out goes with --save-mp3</source>
        <translation>--out va avec --save-mp3</translation>
    </message>
    <message>
        <source>--resume goes on in a document file, not standard input</source>
        <translation>--resume reprend dans un fichier de document, pas dans l’entrée standard</translation>
    </message>
    <message>
        <source>--text reads one document file</source>
        <translation>--text lit un seul fichier de document</translation>
    </message>
    <message>
        <source>--out, --voice, --volume and --rate do not go with --text</source>
        <translation>--out, --voice, --volume et --rate ne vont pas avec --text</translation>
    </message>
    <message>
        <source>--chapters reads one document file</source>
        <translation>--chapters lit un seul fichier de document</translation>
    </message>
    <message>
        <source>--chapters takes no other options</source>
        <translation>--chapters ne prend pas d’autres options</translation>
    </message>
    <message>
        <source>%1 takes no other arguments</source>
        <translation>%1 ne prend pas d’autres arguments</translation>
    </message>
    <message>
        <source>unrecognized option &apos;%1&apos;</source>
        <translation>option non reconnue «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>invalid option -- &apos;%1&apos;</source>
        <translation>option invalide -- «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>only one of %1 and %2 may be given</source>
        <translation>une seule option parmi %1 et %2 peut être donnée</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; requires an argument</source>
        <translation>l’option «&#xa0;%1&#xa0;» demande un argument</translation>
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
        <translation>Utilisation&#xa0;: %1 [DOCUMENT]
  ou&#xa0;:        %1 --save-mp3 [OPTION]... DOCUMENT...
  ou&#xa0;:        %1 --speak [--resume] [OPTION]... DOCUMENT
  ou&#xa0;:        %1 --text [--tidy] [--notes=WHERE] [--as-spoken] DOCUMENT
  ou&#xa0;:        %1 --chapters DOCUMENT
  ou&#xa0;:        %1 --list-voices
Lire des documents à voix haute, ou les enregistrer en audio&#xa0;: MP3, livres
audio M4B ou Opus.
Un DOCUMENT est un fichier PDF, EPUB, DOCX, ODT, HTML, Markdown, RTF ou texte
brut (tous sauf PDF et texte sont lus par pandoc).

Sans option, ouvrir la fenêtre, en montrant DOCUMENT s’il est donné.

</translation>
    </message>
    <message>
        <source>
Exit status is 0 when everything asked for was done, 1 when something failed,
2 for a mistake on the command line, and 128+N when signal N ended the run
(130 for Ctrl+C).
</source>
        <translation>
Le code de sortie est 0 quand tout ce qui était demandé a été fait, 1 quand
quelque chose a échoué, 2 pour une erreur dans la ligne de commande, et 128+N
quand le signal N a mis fin à l’exécution (130 pour Ctrl+C).
</translation>
    </message>
    <message>
        <source>no voice matches &apos;%1&apos; (see --list-voices)</source>
        <translation>aucune voix ne correspond à «&#xa0;%1&#xa0;» (voir --list-voices)</translation>
    </message>
    <message>
        <source>the pronunciation list %1 does not exist; words are said as written</source>
        <translation>la liste des prononciations %1 n’existe pas&#xa0;; les mots sont dits comme ils sont écrits</translation>
    </message>
    <message>
        <source>no documents to save</source>
        <translation>aucun document à enregistrer</translation>
    </message>
    <message>
        <source>: the cover cannot be read: </source>
        <translation>&#xa0;: la couverture ne peut pas être lue&#xa0;: </translation>
    </message>
    <message>
        <source>: the list of documents could not be read: </source>
        <translation>&#xa0;: la liste des documents n’a pas pu être lue&#xa0;: </translation>
    </message>
    <message>
        <source>: the list of documents holds NUL characters, which no file name can; add --null to read a NUL-separated list (find -print0)</source>
        <translation>&#xa0;: la liste des documents contient des caractères NUL, ce qu’aucun nom de fichier ne peut&#xa0;; ajoutez --null pour lire une liste séparée par des NUL (find -print0)</translation>
    </message>
    <message>
        <source>: the report cannot be written: </source>
        <translation>&#xa0;: le rapport ne peut pas être écrit&#xa0;: </translation>
    </message>
    <message>
        <source>: skipped, its %1 %2 file(s) are already saved whole</source>
        <translation>&#xa0;: passé, ses %1 fichier(s) %2 sont déjà enregistrés en entier</translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation>interrompu</translation>
    </message>
    <message>
        <source>everything was already done</source>
        <translation>tout était déjà fait</translation>
    </message>
    <message>
        <source>standard input: </source>
        <translation>entrée standard&#xa0;: </translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>entrée standard</translation>
    </message>
    <message>
        <source>: there is no text to read</source>
        <translation>&#xa0;: il n’y a pas de texte à lire</translation>
    </message>
    <message>
        <source>Continuing at: </source>
        <translation>Reprise à&#xa0;: </translation>
    </message>
    <message>
        <source>: the place kept for it is no longer in its text; reading from the start</source>
        <translation>&#xa0;: la place gardée pour lui n’est plus dans son texte&#xa0;; lecture depuis le début</translation>
    </message>
    <message>
        <source>Stopped as --stop-after asked</source>
        <translation>Arrêté comme --stop-after le demandait</translation>
    </message>
    <message>
        <source>no voices are installed</source>
        <translation>aucune voix n’est installée</translation>
    </message>
    <message>
        <source>Try &apos;orvalen --help&apos; for more information.</source>
        <translation>Saisissez «&#xa0;orvalen --help&#xa0;» pour plus d’informations.</translation>
    </message>
    <message>
        <source>it is a named pipe that nothing reads from</source>
        <translation>c’est un tube nommé que rien ne lit</translation>
    </message>
    <message>
        <source>only part of a line could be written</source>
        <translation>une partie seulement d’une ligne a pu être écrite</translation>
    </message>
    <message>
        <source>standard output: </source>
        <translation>sortie standard&#xa0;: </translation>
    </message>
    <message>
        <source>nothing was saved</source>
        <translation>rien n’a été enregistré</translation>
    </message>
    <message>
        <source>not everything was saved</source>
        <translation>tout n’a pas été enregistré</translation>
    </message>
    <message>
        <source>taking out the text...</source>
        <translation>extraction du texte…</translation>
    </message>
    <message>
        <source>Pronunciations</source>
        <translation>Prononciations</translation>
    </message>
    <message>
        <source>Add a Pronunciation</source>
        <translation>Ajouter une prononciation</translation>
    </message>
    <message>
        <source>Edit the Pronunciation</source>
        <translation>Modifier la prononciation</translation>
    </message>
    <message>
        <source>%1, said as %2</source>
        <translation>%1, prononcé %2</translation>
    </message>
    <message>
        <source>%1, said as nothing</source>
        <translation>%1, prononcé comme rien</translation>
    </message>
    <message>
        <source>(nothing)</source>
        <translation>(rien)</translation>
    </message>
    <message>
        <source>case as written</source>
        <translation>casse telle qu’écrite</translation>
    </message>
    <message>
        <source>regular expression</source>
        <translation>expression régulière</translation>
    </message>
    <message>
        <source>Write the words to say another way</source>
        <translation>Écrivez les mots à prononcer autrement</translation>
    </message>
    <message>
        <source>Write how to say them, or tick “Say nothing”</source>
        <translation>Écrivez comment les prononcer, ou cochez «&#xa0;Ne rien dire&#xa0;»</translation>
    </message>
    <message>
        <source>The regular expression cannot be used: %1</source>
        <translation>L’expression régulière est inutilisable&#xa0;: %1</translation>
    </message>
    <message>
        <source>This cannot be kept in the list: %1</source>
        <translation>Ceci ne peut pas rester dans la liste&#xa0;: %1</translation>
    </message>
    <message>
        <source>Choose an entry of the list first</source>
        <translation>Choisissez d’abord une entrée de la liste</translation>
    </message>
    <message>
        <source>This entry says nothing: its words are skipped</source>
        <translation>Cette entrée ne dit rien&#xa0;: ses mots sont passés</translation>
    </message>
    <message>
        <source>%1. The entries are still here: OK tries again.</source>
        <translation>%1. Les entrées sont toujours là&#xa0;: OK réessaie.</translation>
    </message>
    <message>
        <source>The pronunciation list was kept</source>
        <translation>La liste des prononciations a été enregistrée</translation>
    </message>
    <message>
        <source>The pronunciation list was kept; the reading uses it from the next sentence</source>
        <translation>La liste des prononciations a été enregistrée&#xa0;; la lecture l’utilise dès la phrase suivante</translation>
    </message>
    <message>
        <source>Added: %1</source>
        <translation>Ajouté&#xa0;: %1</translation>
    </message>
    <message>
        <source>Removed: %1</source>
        <translation>Retiré&#xa0;: %1</translation>
    </message>
    <message>
        <source>Changed: %1</source>
        <translation>Modifié&#xa0;: %1</translation>
    </message>
    <message>
        <source>Line %1 of the pronunciation list %2 was left out: %3</source>
        <translation>La ligne %1 de la liste des prononciations %2 a été omise&#xa0;: %3</translation>
    </message>
    <message>
        <source>%1 lines of the pronunciation list %2 were left out: %3</source>
        <translation>%1 lignes de la liste des prononciations %2 ont été omises&#xa0;: %3</translation>
    </message>
    <message>
        <source>line %1, %2</source>
        <translation>ligne %1, %2</translation>
    </message>
    <message>
        <source>Voice: %1</source>
        <translation>Voix&#xa0;: %1</translation>
    </message>
    <message>
        <source>Voice: %1, from the next sentence</source>
        <translation>Voix&#xa0;: %1, dès la phrase suivante</translation>
    </message>
    <message>
        <source>Save progress</source>
        <translation>Progression de l’enregistrement</translation>
    </message>
    <message>
        <source>%p% done</source>
        <translation>%p&#xa0;% fait</translation>
    </message>
    <message>
        <source>%p% done, %1</source>
        <translation>%p&#xa0;% fait, %1</translation>
    </message>
    <message>
        <source>Saving %1: taking out the text</source>
        <translation>Enregistrement de %1&#xa0;: extraction du texte</translation>
    </message>
    <message>
        <source>Saving %1: part %2 of %3, %4% done</source>
        <translation>Enregistrement de %1&#xa0;: partie %2 sur %3, %4&#xa0;% fait</translation>
    </message>
    <message>
        <source>Stopping the save...</source>
        <translation>Arrêt de l’enregistrement…</translation>
    </message>
    <message>
        <source>Saved %1 in %2</source>
        <translation>%1 enregistré(s) dans %2</translation>
    </message>
    <message>
        <source>Saving was stopped; %1 kept</source>
        <translation>L’enregistrement a été arrêté&#xa0;; %1 gardé(s)</translation>
    </message>
    <message>
        <source>Saving was stopped; %1 kept in %2</source>
        <translation>L’enregistrement a été arrêté&#xa0;; %1 gardé(s) dans %2</translation>
    </message>
    <message>
        <source>Nothing was saved</source>
        <translation>Rien n’a été enregistré</translation>
    </message>
    <message>
        <source>1 %1 file</source>
        <translation>1 fichier %1</translation>
    </message>
    <message>
        <source>%1 %2 files</source>
        <translation>%1 fichiers %2</translation>
    </message>
    <message>
        <source>no %1 files</source>
        <translation>aucun fichier %1</translation>
    </message>
    <message>
        <source>A save is under way. Stop it and close?</source>
        <translation>Un enregistrement est en cours. L’arrêter et fermer&#xa0;?</translation>
    </message>
    <message>
        <source>Finished and kept: %1.</source>
        <translation>Terminé et gardé&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Finished and kept: %1, and %2 more.</source>
        <translation>Terminé et gardé&#xa0;: %1, et %2 de plus.</translation>
    </message>
    <message>
        <source>No %1 file is finished yet.</source>
        <translation>Aucun fichier %1 n’est encore terminé.</translation>
    </message>
    <message>
        <source>Save as: %1</source>
        <translation>Enregistrer en&#xa0;: %1</translation>
    </message>
    <message>
        <source>MP3</source>
        <translation>MP3</translation>
    </message>
    <message>
        <source>M4B audiobook</source>
        <translation>Livre audio M4B</translation>
    </message>
    <message>
        <source>Opus</source>
        <translation>Opus</translation>
    </message>
    <message>
        <source>The pronunciation list %1 cannot be read: %2</source>
        <translation>La liste de prononciation %1 ne peut pas être lue&#xa0;: %2</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>c’est un dossier</translation>
    </message>
    <message>
        <source>it is too large to be a list</source>
        <translation>le fichier est trop grand pour être une liste</translation>
    </message>
    <message>
        <source>The pronunciation list %1 cannot be written: %2</source>
        <translation>La liste de prononciation %1 ne peut pas être écrite&#xa0;: %2</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made</source>
        <translation>le dossier %1 ne peut pas être créé</translation>
    </message>
    <message>
        <source>the regular expression has no closing &apos;/&apos; followed by &apos;=&apos;</source>
        <translation>l’expression régulière n’a pas de «&#xa0;/&#xa0;» fermant suivi de «&#xa0;=&#xa0;»</translation>
    </message>
    <message>
        <source>the regular expression is empty</source>
        <translation>l’expression régulière est vide</translation>
    </message>
    <message>
        <source>there is no &apos;=&apos; between the words and how to say them</source>
        <translation>il n’y a pas de «&#xa0;=&#xa0;» entre les mots et leur prononciation</translation>
    </message>
    <message>
        <source>there are no words before &apos;=&apos;</source>
        <translation>il n’y a aucun mot avant «&#xa0;=&#xa0;»</translation>
    </message>
    <message>
        <source>unknown option [%1]; the options are [case] and [skip]</source>
        <translation>option inconnue [%1]&#xa0;; les options sont [case] et [skip]</translation>
    </message>
    <message>
        <source>nothing to say after &apos;=&apos;; write [skip] to say nothing</source>
        <translation>rien à dire après «&#xa0;=&#xa0;»&#xa0;; écrivez [skip] pour ne rien dire</translation>
    </message>
    <message>
        <source>the regular expression is bad: %1 at character %2</source>
        <translation>l’expression régulière est incorrecte&#xa0;: %1 au caractère %2</translation>
    </message>
    <message>
        <source>There was not enough memory for this</source>
        <translation>La mémoire était insuffisante pour cela</translation>
    </message>
    <message>
        <source>Invalid procedure call or argument</source>
        <translation>Appel de procédure ou argument non valide</translation>
    </message>
    <message>
        <source>Invalid property value</source>
        <translation>Valeur de propriété non valide</translation>
    </message>
    <message>
        <source>Object variable not set</source>
        <translation>Variable objet non définie</translation>
    </message>
    <message>
        <source>Subscript out of range</source>
        <translation>Indice hors limites</translation>
    </message>
    <message>
        <source>No sound output device is available</source>
        <translation>Aucun périphérique de sortie audio n’est disponible</translation>
    </message>
    <message>
        <source>The speech engine espeak-ng could not be started (are its voice data installed?)</source>
        <translation>Le moteur de synthèse vocale espeak-ng n’a pas pu être démarré (ses données de voix sont-elles installées&#xa0;?)</translation>
    </message>
    <message>
        <source>The speech engine espeak-ng speaks at %1 samples a second instead of %2</source>
        <translation>Le moteur de synthèse vocale espeak-ng parle à %1 échantillons par seconde au lieu de %2</translation>
    </message>
    <message>
        <source>The voice &quot;%1&quot; is not installed</source>
        <translation>La voix «&#xa0;%1&#xa0;» n’est pas installée</translation>
    </message>
    <message>
        <source>The speech engine could not speak the text (error %1)</source>
        <translation>Le moteur de synthèse vocale n’a pas pu dire le texte (erreur %1)</translation>
    </message>
    <message>
        <source>Festival is not installed (there is no program &quot;%1&quot;)</source>
        <translation>Festival n’est pas installé (il n’y a pas de programme «&#xa0;%1&#xa0;»)</translation>
    </message>
    <message>
        <source>No voice of Festival is installed</source>
        <translation>Aucune voix de Festival n’est installée</translation>
    </message>
    <message>
        <source>Festival could not be started (%1)</source>
        <translation>Festival n’a pas pu être démarré (%1)</translation>
    </message>
    <message>
        <source>Festival could not be started: it %1</source>
        <translation>Festival n’a pas pu être démarré&#xa0;: le programme %1</translation>
    </message>
    <message>
        <source>Festival could not load the voice &quot;%1&quot;%2</source>
        <translation>Festival n’a pas pu charger la voix «&#xa0;%1&#xa0;»%2</translation>
    </message>
    <message>
        <source>Festival %1</source>
        <translation>Festival %1</translation>
    </message>
    <message>
        <source>answered something that makes no sense</source>
        <translation>a donné une réponse incompréhensible</translation>
    </message>
    <message>
        <source>Festival answered something that makes no sense</source>
        <translation>Festival a donné une réponse incompréhensible</translation>
    </message>
    <message>
        <source>Festival could not speak the text%1</source>
        <translation>Festival n’a pas pu dire le texte%1</translation>
    </message>
    <message>
        <source>did not answer within %1 s and was stopped</source>
        <translation>n’a pas répondu en %1&#xa0;s et a été arrêté</translation>
    </message>
    <message>
        <source>ended with signal %1</source>
        <translation>s’est terminé avec le signal %1</translation>
    </message>
    <message>
        <source>could not be run</source>
        <translation>n’a pas pu être exécuté</translation>
    </message>
    <message>
        <source>ended (exit code %1)</source>
        <translation>s’est terminé (code de sortie %1)</translation>
    </message>
    <message>
        <source>ended</source>
        <translation>s’est terminé</translation>
    </message>
    <message>
        <source>The speech engine Flite could not speak the text</source>
        <translation>Le moteur de synthèse vocale Flite n’a pas pu dire le texte</translation>
    </message>
    <message>
        <source>The sound output device &quot;%1&quot; cannot play 22050 Hz 16-bit mono sound</source>
        <translation>Le périphérique de sortie audio «&#xa0;%1&#xa0;» ne peut pas jouer un son mono 16&#xa0;bits à 22050&#xa0;Hz</translation>
    </message>
    <message>
        <source>The sound output device &quot;%1&quot; could not be opened</source>
        <translation>Le périphérique de sortie audio «&#xa0;%1&#xa0;» n’a pas pu être ouvert</translation>
    </message>
    <message>
        <source>The sound output device failed or went away</source>
        <translation>Le périphérique de sortie audio a échoué ou a disparu</translation>
    </message>
    <message>
        <source>The sound output has been closed</source>
        <translation>La sortie audio a été fermée</translation>
    </message>
    <message>
        <source>Sound at %1 samples a second cannot be converted to %2</source>
        <translation>Un son à %1 échantillons par seconde ne peut pas être converti en %2</translation>
    </message>
    <message>
        <source>Sound at %1 samples a second cannot be converted to %2: %3</source>
        <translation>Un son à %1 échantillons par seconde ne peut pas être converti en %2&#xa0;: %3</translation>
    </message>
    <message>
        <source>The sound could not be converted: %1</source>
        <translation>Le son n’a pas pu être converti&#xa0;: %1</translation>
    </message>
    <message>
        <source>Speech Dispatcher stopped answering while reading aloud</source>
        <translation>Speech Dispatcher a cessé de répondre pendant la lecture à voix haute</translation>
    </message>
    <message>
        <source>Speech Dispatcher is not available: %1</source>
        <translation>Speech Dispatcher n’est pas disponible&#xa0;: %1</translation>
    </message>
    <message>
        <source>Speech Dispatcher has no voice &quot;%1/%2&quot;</source>
        <translation>Speech Dispatcher n’a pas de voix «&#xa0;%1/%2&#xa0;»</translation>
    </message>
    <message>
        <source>The voice &quot;%1&quot; is played by Speech Dispatcher: it reads aloud but cannot be saved into a file</source>
        <translation>La voix «&#xa0;%1&#xa0;» est jouée par Speech Dispatcher&#xa0;: elle lit à voix haute mais ne peut pas être enregistrée dans un fichier</translation>
    </message>
    <message>
        <source>No speech engine is available</source>
        <translation>Aucun moteur de synthèse vocale n’est disponible</translation>
    </message>
    <message>
        <source>The speech was cancelled</source>
        <translation>La parole a été annulée</translation>
    </message>
    <message>
        <source>The voice &quot;%1&quot; reads aloud only and cannot be saved into files.</source>
        <translation>La voix «&#xa0;%1&#xa0;» lit seulement à voix haute et ne peut pas être enregistrée dans des fichiers.</translation>
    </message>
    <message>
        <source>Save with the voice &quot;%1&quot; instead?</source>
        <translation>Enregistrer plutôt avec la voix «&#xa0;%1&#xa0;»&#xa0;?</translation>
    </message>
    <message>
        <source>Reads aloud only: cannot be saved into files</source>
        <translation>Lit seulement à voix haute&#xa0;: ne peut pas être enregistrée dans des fichiers</translation>
    </message>
    <message>
        <source>No installed voice can be saved into files.</source>
        <translation>Aucune voix installée ne peut être enregistrée dans des fichiers.</translation>
    </message>
    <message>
        <source>the voice &quot;%1&quot; reads aloud only and cannot be saved into files</source>
        <translation>la voix «&#xa0;%1&#xa0;» lit seulement à voix haute et ne peut pas être enregistrée dans des fichiers</translation>
    </message>
    <message>
        <source>; to save with &quot;%1&quot; instead, pass --voice %2</source>
        <translation>&#xa0;; pour enregistrer plutôt avec «&#xa0;%1&#xa0;», indiquez --voice %2</translation>
    </message>
    <message>
        <source>, and no installed voice can</source>
        <translation>, et aucune voix installée ne le peut</translation>
    </message>
    <message>
        <source>The sound file is already open</source>
        <translation>Le fichier son est déjà ouvert</translation>
    </message>
    <message>
        <source>The sound file %1 could not be created (%2)</source>
        <translation>Le fichier son %1 n’a pas pu être créé (%2)</translation>
    </message>
    <message>
        <source>The sound file is not open</source>
        <translation>Le fichier son n’est pas ouvert</translation>
    </message>
    <message>
        <source>The sound file %1 could not be completed (%2)</source>
        <translation>Le fichier son %1 n’a pas pu être terminé (%2)</translation>
    </message>
    <message>
        <source>The sound file could not be written (%1)</source>
        <translation>Le fichier son n’a pas pu être écrit (%1)</translation>
    </message>
    <message>
        <source>The sound file would exceed the 4 GB limit of WAV files</source>
        <translation>Le fichier son dépasserait la limite de 4&#xa0;Go des fichiers WAV</translation>
    </message>
    <message>
        <source>at line </source>
        <extracomment>Follows the routine&apos;s name in an error report: &quot;... at line 104&quot;.</extracomment>
        <translation>à la ligne </translation>
    </message>
    <message>
        <source>Please email screenshot of this message to </source>
        <extracomment>Followed by the support mail address.</extracomment>
        <translation>Veuillez envoyer une capture d’écran de ce message par courriel à </translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>Erreur de l’application</translation>
    </message>
    <message>
        <source>Reads your documents aloud and saves them as MP3: PDF, EPUB, DOCX, ODT, HTML, Markdown, RTF and plain text</source>
        <translation>Lit vos documents à voix haute et les enregistre en MP3&#xa0;: PDF, EPUB, DOCX, ODT, HTML, Markdown, RTF et texte brut</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>Fichiers texte (*.txt)</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Tous les fichiers (*.*)</translation>
    </message>
    <message>
        <source>Only for PDF documents: this %1 document has no page headers, footers or numbers to skip</source>
        <translation>Uniquement pour les documents PDF&#xa0;: ce document %1 n’a ni en-têtes, ni pieds de page, ni numéros de page à ignorer</translation>
    </message>
    <message>
        <source>The document %1 was not found</source>
        <translation>Le document %1 est introuvable</translation>
    </message>
    <message>
        <source>The setting &quot;%1&quot; holds &quot;%2&quot;, which is not a number.</source>
        <translation>Le réglage «&#xa0;%1&#xa0;» contient «&#xa0;%2&#xa0;», qui n’est pas un nombre.</translation>
    </message>
    <message>
        <source>The skin %1 could not be read: %2</source>
        <translation>Le thème %1 n’a pas pu être lu&#xa0;: %2</translation>
    </message>
    <message>
        <source>The cursor %1 could not be read: %2</source>
        <translation>Le pointeur %1 n’a pas pu être lu&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 is not a cursor file</source>
        <translation>%1 n’est pas un fichier de pointeur</translation>
    </message>
    <message>
        <source>The cursor %1 could not be loaded: %2</source>
        <translation>Le pointeur %1 n’a pas pu être chargé&#xa0;: %2</translation>
    </message>
    <message>
        <source>Before the first chapter</source>
        <translation>Avant le premier chapitre</translation>
    </message>
    <message>
        <source>level %1</source>
        <translation>niveau %1</translation>
    </message>
    <message>
        <source>the outline of %1 could not be read (%2)</source>
        <translation>la table des matières de %1 n’a pas pu être lue (%2)</translation>
    </message>
    <message>
        <source>pdftohtml is missing from %1</source>
        <translation>pdftohtml est absent de %1</translation>
    </message>
    <message>
        <source>%1 is larger than %2 MB</source>
        <translation>%1 dépasse %2 Mo</translation>
    </message>
    <message>
        <source>%1 is not a picture</source>
        <translation>%1 n’est pas une image</translation>
    </message>
    <message>
        <source>%1 is damaged (its size cannot be read)</source>
        <translation>%1 est endommagé (sa taille ne peut pas être lue)</translation>
    </message>
    <message>
        <source>%1 is %2 × %3 pixels, more than %4 a side</source>
        <translation>%1 mesure %2 × %3 pixels, plus de %4 par côté</translation>
    </message>
    <message>
        <source>%1 is damaged (%2)</source>
        <translation>%1 est endommagé (%2)</translation>
    </message>
    <message>
        <source>%1 could not be made a PNG picture (%2)</source>
        <translation>%1 n’a pas pu être converti en image PNG (%2)</translation>
    </message>
    <message>
        <source>the cover image %1</source>
        <translation>l’image de couverture %1</translation>
    </message>
    <message>
        <source>%1 cannot be read (%2)</source>
        <translation>%1 ne peut pas être lu (%2)</translation>
    </message>
    <message>
        <source>the cover image %1 in %2</source>
        <translation>l’image de couverture %1 dans %2</translation>
    </message>
    <message>
        <source>%1 is missing</source>
        <translation>%1 est absent</translation>
    </message>
    <message>
        <source>the cover of %1 could not be read (%2)</source>
        <translation>la couverture de %1 n’a pas pu être lue (%2)</translation>
    </message>
    <message>
        <source>the cover of %1 could not be drawn (%2)</source>
        <translation>la couverture de %1 n’a pas pu être dessinée (%2)</translation>
    </message>
    <message>
        <source>no temporary folder could be made in %1 for the cover (%2)</source>
        <translation>aucun dossier temporaire n’a pu être créé dans %1 pour la couverture (%2)</translation>
    </message>
    <message>
        <source>pdftoppm drew no first page of %1 for its cover</source>
        <translation>pdftoppm n’a dessiné aucune première page de %1 pour sa couverture</translation>
    </message>
    <message>
        <source>the first page of %1, drawn for its cover,</source>
        <translation>la première page de %1, dessinée pour sa couverture,</translation>
    </message>
    <message>
        <source>the first page of %1, drawn for its cover, cannot be read (%2)</source>
        <translation>la première page de %1, dessinée pour sa couverture, ne peut pas être lue (%2)</translation>
    </message>
    <message>
        <source>the document %1 could not be prepared for reading (%2)</source>
        <translation>le document %1 n’a pas pu être préparé pour la lecture (%2)</translation>
    </message>
    <message>
        <source>the document %1 declares entities that expand to more than %2 MB</source>
        <translation>le document %1 déclare des entités qui s’étendent à plus de %2 Mo</translation>
    </message>
    <message>
        <source>the document %1 unpacks to more than %2 MB of text</source>
        <translation>le document %1 se décompresse en plus de %2 Mo de texte</translation>
    </message>
    <message>
        <source>no package document</source>
        <translation>aucun document de paquet</translation>
    </message>
    <message>
        <source>its spine names no document</source>
        <translation>son ordre de lecture ne nomme aucun document</translation>
    </message>
    <message>
        <source>pandoc&apos;s output is not JSON (%1 at byte %2)</source>
        <translation>la sortie de pandoc n’est pas du JSON (%1 à l’octet %2)</translation>
    </message>
    <message>
        <source>pandoc&apos;s output holds no document</source>
        <translation>la sortie de pandoc ne contient aucun document</translation>
    </message>
    <message>
        <source>pandoc&apos;s output is of a kind this program does not know (version %1)</source>
        <translation>la sortie de pandoc est d’un type que ce programme ne connaît pas (version %1)</translation>
    </message>
    <message>
        <source>a mended copy could not be written (%1)</source>
        <translation>une copie réparée n’a pas pu être écrite (%1)</translation>
    </message>
    <message>
        <source>the document %1: %2</source>
        <translation>le document %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>the document %1 took longer than %2 s to read and was stopped</source>
        <translation>la lecture du document %1 a pris plus de %2 s et a été arrêtée</translation>
    </message>
    <message>
        <source>the document %1 cannot be read (%2)</source>
        <translation>le document %1 ne peut pas être lu (%2)</translation>
    </message>
    <message>
        <source>%1: reading %2 documents needs pandoc, which is not installed</source>
        <translation>%1&#xa0;: la lecture des documents %2 nécessite pandoc, qui n’est pas installé</translation>
    </message>
    <message>
        <source>No temporary folder for the document&apos;s text: %1</source>
        <translation>Aucun dossier temporaire pour le texte du document&#xa0;: %1</translation>
    </message>
    <message>
        <source>no temporary folder could be made in %1</source>
        <translation>aucun dossier temporaire n’a pu être créé dans %1</translation>
    </message>
    <message>
        <source>the document %1 could not be read: %2</source>
        <translation>le document %1 n’a pas pu être lu&#xa0;: %2</translation>
    </message>
    <message>
        <source>the document %1 needed more than %2 MB to be read and was stopped</source>
        <translation>le document %1 demandait plus de %2 Mo pour être lu et a été arrêté</translation>
    </message>
    <message>
        <source>pandoc ran on the document %1, but how it ended could not be learnt, so its text is not trusted</source>
        <translation>pandoc a traité le document %1, mais sa façon de finir n’a pas pu être connue&#xa0;; son texte n’est donc pas jugé fiable</translation>
    </message>
    <message>
        <source>pandoc could not be started for the document %1 (%2)</source>
        <translation>pandoc n’a pas pu être lancé pour le document %1 (%2)</translation>
    </message>
    <message>
        <source>pandoc was ended by signal %1 while reading %2</source>
        <translation>pandoc a été arrêté par le signal %1 pendant la lecture de %2</translation>
    </message>
    <message>
        <source>pandoc failed on the document %1 (exit code %2%3)</source>
        <translation>pandoc a échoué sur le document %1 (code de sortie %2%3)</translation>
    </message>
    <message>
        <source>the title and author of %1 could not be read (%2), so its tags come from its file name</source>
        <translation>le titre et l’auteur de %1 n’ont pas pu être lus (%2)&#xa0;; ses étiquettes viennent donc de son nom de fichier</translation>
    </message>
    <message>
        <source>the document %1 is protected by a password</source>
        <translation>le document %1 est protégé par un mot de passe</translation>
    </message>
    <message>
        <source>the document %1 is not a PDF file</source>
        <translation>le document %1 n’est pas un fichier PDF</translation>
    </message>
    <message>
        <source>the text of %1 could not be written (%2)</source>
        <translation>le texte de %1 n’a pas pu être écrit (%2)</translation>
    </message>
    <message>
        <source>the document %1 is damaged (%2)</source>
        <translation>le document %1 est endommagé (%2)</translation>
    </message>
    <message>
        <source>pdftotext ran on the document %1, but how it ended could not be learnt, so its text is not trusted</source>
        <translation>pdftotext a traité le document %1, mais sa façon de finir n’a pas pu être connue&#xa0;; son texte n’est donc pas jugé fiable</translation>
    </message>
    <message>
        <source>pdftotext was ended by signal %1 while reading %2</source>
        <translation>pdftotext a été arrêté par le signal %1 pendant la lecture de %2</translation>
    </message>
    <message>
        <source>pdftotext failed on the document %1 (exit code %2%3)</source>
        <translation>pdftotext a échoué sur le document %1 (code de sortie %2%3)</translation>
    </message>
    <message>
        <source>The places file %1 is busy: another copy of the program holds its lock</source>
        <translation>Le fichier des positions %1 est occupé&#xa0;: une autre instance du programme détient son verrou</translation>
    </message>
    <message>
        <source>The places file %1 cannot be written: %2</source>
        <translation>Le fichier des positions %1 ne peut pas être écrit&#xa0;: %2</translation>
    </message>
    <message>
        <source>The places file %1 cannot be locked</source>
        <translation>Le fichier des positions %1 ne peut pas être verrouillé</translation>
    </message>
    <message>
        <source>The places file %1 is not a file; places are not kept</source>
        <translation>Le fichier des positions %1 n’est pas un fichier&#xa0;; les positions ne sont pas conservées</translation>
    </message>
    <message>
        <source>The places file %1 cannot be read: %2</source>
        <translation>Le fichier des positions %1 ne peut pas être lu&#xa0;: %2</translation>
    </message>
    <message>
        <source>The places file %1 is damaged and could not be set aside: %2</source>
        <translation>Le fichier des positions %1 est endommagé et n’a pas pu être mis de côté&#xa0;: %2</translation>
    </message>
    <message>
        <source>The places file %1 was damaged; it was set aside as %2 and places are kept afresh</source>
        <translation>Le fichier des positions %1 était endommagé&#xa0;; il a été mis de côté sous le nom %2 et les positions sont conservées à nouveau</translation>
    </message>
    <message>
        <source>The folder %1 for the listener&apos;s places cannot be made: %2</source>
        <translation>Le dossier %1 des positions de lecture ne peut pas être créé&#xa0;: %2</translation>
    </message>
    <message>
        <source>pdftotext took longer than %1 s over the document %2 and was stopped</source>
        <translation>pdftotext a mis plus de %1 s sur le document %2 et a été arrêté</translation>
    </message>
    <message>
        <source>the document %1 is not a document Orvalen can read (it is no PDF, EPUB, DOCX, ODT, HTML, Markdown, RTF or text file)</source>
        <translation>le document %1 n’est pas un document qu’Orvalen sait lire (ce n’est pas un fichier PDF, EPUB, DOCX, ODT, HTML, Markdown, RTF ou texte)</translation>
    </message>
    <message>
        <source>the document %1 cannot be read: %2</source>
        <translation>le document %1 ne peut pas être lu&#xa0;: %2</translation>
    </message>
    <message>
        <source>the document %1 could not be read (%2)</source>
        <translation>le document %1 n’a pas pu être lu (%2)</translation>
    </message>
    <message>
        <source>pdftotext wrote no text for %1</source>
        <translation>pdftotext n’a écrit aucun texte pour %1</translation>
    </message>
    <message>
        <source>The document&apos;s text could not be read: %1</source>
        <translation>Le texte du document n’a pas pu être lu&#xa0;: %1</translation>
    </message>
    <message>
        <source>no such member</source>
        <translation>aucun membre de ce nom</translation>
    </message>
    <message>
        <source>%1 unpacks to more than %2 MB</source>
        <translation>%1 se décompresse en plus de %2 Mo</translation>
    </message>
    <message>
        <source>%1 is damaged</source>
        <translation>%1 est endommagé</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>mémoire insuffisante</translation>
    </message>
    <message>
        <source>the format is unknown</source>
        <translation>le format est inconnu</translation>
    </message>
    <message>
        <source>it is not an MP3 file</source>
        <translation>ce n’est pas un fichier MP3</translation>
    </message>
    <message>
        <source>it is not an M4B file</source>
        <translation>ce n’est pas un fichier M4B</translation>
    </message>
    <message>
        <source>it is not an Opus file</source>
        <translation>ce n’est pas un fichier Opus</translation>
    </message>
    <message>
        <source>less than a minute left</source>
        <translation>il reste moins d’une minute</translation>
    </message>
    <message>
        <source>1 minute</source>
        <translation>1 minute</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 minutes</translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation>1 heure</translation>
    </message>
    <message>
        <source>%1 hours</source>
        <translation>%1 heures</translation>
    </message>
    <message>
        <source>about %1 left</source>
        <extracomment>%1 is a count of hours and minutes, as in &quot;2 hours 5 minutes&quot;.</extracomment>
        <translation>il reste environ %1</translation>
    </message>
    <message>
        <source>taking out the text</source>
        <translation>extraction du texte</translation>
    </message>
    <message>
        <source>%1% done</source>
        <translation>%1&#xa0;% effectué</translation>
    </message>
    <message>
        <source>: part %1 of %2, %3% spoken, %4% encoded, %5 %6 file(s) written</source>
        <translation>&#xa0;: partie %1 sur %2, %3&#xa0;% prononcé, %4&#xa0;% encodé, %5 fichier(s) %6 écrit(s)</translation>
    </message>
    <message>
        <source>Saved: %1.</source>
        <translation>Enregistré&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Saving was stopped.</source>
        <translation>L’enregistrement a été arrêté.</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Terminé.</translation>
    </message>
    <message>
        <source>Nothing was saved.</source>
        <translation>Rien n’a été enregistré.</translation>
    </message>
    <message>
        <source>Nothing was saved: %1.</source>
        <translation>Rien n’a été enregistré&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Not everything could be saved: %1.</source>
        <translation>Tout n’a pas pu être enregistré&#xa0;: %1.</translation>
    </message>
    <message>
        <source>no output folder is chosen</source>
        <translation>aucun dossier de destination n’est choisi</translation>
    </message>
    <message>
        <source>the output folder %1 does not exist</source>
        <translation>le dossier de destination %1 n’existe pas</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 n’est pas un dossier</translation>
    </message>
    <message>
        <source>its file system takes no files</source>
        <translation>son système de fichiers n’accepte aucun fichier</translation>
    </message>
    <message>
        <source>the output folder %1 cannot be written to (%2)</source>
        <translation>le dossier de destination %1 n’est pas accessible en écriture (%2)</translation>
    </message>
    <message>
        <source>the file name %1 is too long (at most %2 bytes)</source>
        <translation>le nom de fichier %1 est trop long (%2 octets au plus)</translation>
    </message>
    <message>
        <source>%1 already exists and could not be replaced (%2)</source>
        <translation>%1 existe déjà et n’a pas pu être remplacé (%2)</translation>
    </message>
    <message>
        <source>it is read-only</source>
        <translation>il est en lecture seule</translation>
    </message>
    <message>
        <source>%1 already exists and is not a file, so it could not be replaced</source>
        <translation>%1 existe déjà et n’est pas un fichier&#xa0;; il n’a donc pas pu être remplacé</translation>
    </message>
    <message>
        <source>the MP3 encoder took longer than %1 s over %2 and was stopped</source>
        <translation>l’encodeur MP3 a mis plus de %1 s sur %2 et a été arrêté</translation>
    </message>
    <message>
        <source>the MP3 encoder could not be started (%1)</source>
        <translation>l’encodeur MP3 n’a pas pu être lancé (%1)</translation>
    </message>
    <message>
        <source>%1 could not be written: the disk is full</source>
        <translation>%1 n’a pas pu être écrit&#xa0;: le disque est plein</translation>
    </message>
    <message>
        <source>the MP3 encoder ran on %1, but how it ended could not be learnt, so it counts as failed</source>
        <translation>l’encodeur MP3 a traité %1, mais sa façon de finir n’a pas pu être connue&#xa0;; il est donc compté comme ayant échoué</translation>
    </message>
    <message>
        <source>the MP3 encoder failed on %1 (exit code %2%3)</source>
        <translation>l’encodeur MP3 a échoué sur %1 (code de sortie %2%3)</translation>
    </message>
    <message>
        <source> (install the package %1 to save %2 files, or save MP3 files)</source>
        <translation> (installez le paquet %1 pour enregistrer des fichiers %2, ou enregistrez des fichiers MP3)</translation>
    </message>
    <message>
        <source>%1 was saved from another document earlier in this run and is not replaced</source>
        <translation>%1 a déjà été enregistré à partir d’un autre document au cours de cette exécution et n’est pas remplacé</translation>
    </message>
    <message>
        <source>part %1: %2</source>
        <translation>partie %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>the MP3 encoder wrote nothing for %1</source>
        <translation>l’encodeur MP3 n’a rien écrit pour %1</translation>
    </message>
    <message>
        <source>part %1: </source>
        <translation>partie %1&#xa0;: </translation>
    </message>
    <message>
        <source>the document %1 gave no text</source>
        <translation>le document %1 n’a donné aucun texte</translation>
    </message>
    <message>
        <source>the output folder %1 does not exist and could not be made (%2)</source>
        <translation>le dossier de destination %1 n’existe pas et n’a pas pu être créé (%2)</translation>
    </message>
    <message>
        <source>the folder %1 did not exist and was made for the MP3 files</source>
        <translation>le dossier %1 n’existait pas et a été créé pour les fichiers MP3</translation>
    </message>
    <message>
        <source>the speech engine could not start (%1)</source>
        <translation>le moteur de synthèse vocale n’a pas pu démarrer (%1)</translation>
    </message>
    <message>
        <source>, so it was saved as one file</source>
        <translation>&#xa0;; il a donc été enregistré en un seul fichier</translation>
    </message>
    <message>
        <source>, so it was saved in parts of at most %1 characters</source>
        <translation>&#xa0;; il a donc été enregistré en parties de %1 caractères au plus</translation>
    </message>
    <message>
        <source>the document %1 has no chapters in its outline</source>
        <translation>le document %1 n’a aucun chapitre dans sa table des matières</translation>
    </message>
    <message>
        <source>the outline of %1 could not be read (%2), so its %3 files have no chapter marks</source>
        <translation>la table des matières de %1 n’a pas pu être lue (%2)&#xa0;; ses fichiers %3 n’ont donc aucune marque de chapitre</translation>
    </message>
    <message>
        <source>, so the files were saved without a cover</source>
        <translation>&#xa0;; les fichiers ont donc été enregistrés sans couverture</translation>
    </message>
    <message>
        <source>the cover %1 could not be used (%2)</source>
        <translation>la couverture %1 n’a pas pu être utilisée (%2)</translation>
    </message>
    <message>
        <source>the cover of %1 could not be used (%2)</source>
        <translation>la couverture de %1 n’a pas pu être utilisée (%2)</translation>
    </message>
    <message>
        <source>no temporary folder could be made in %1 (%2)</source>
        <translation>aucun dossier temporaire n’a pu être créé dans %1 (%2)</translation>
    </message>
    <message>
        <source>part %1 could not be spoken into a sound file (%2)</source>
        <translation>la partie %1 n’a pas pu être prononcée dans un fichier son (%2)</translation>
    </message>
    <message>
        <source>the temporary folder %1 is full (%2)</source>
        <translation>le dossier temporaire %1 est plein (%2)</translation>
    </message>
    <message>
        <source>part %1 could not be spoken into a sound file: %2</source>
        <translation>la partie %1 n’a pas pu être prononcée dans un fichier son&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 à %2</translation>
    </message>
    <message>
        <source> and </source>
        <translation> et </translation>
    </message>
    <message>
        <source>parts %1 could not be spoken into sound files: %2</source>
        <translation>les parties %1 n’ont pas pu être prononcées dans des fichiers son&#xa0;: %2</translation>
    </message>
    <message>
        <source>part %1: %2 could not be written (%3)</source>
        <translation>partie %1&#xa0;: %2 n’a pas pu être écrit (%3)</translation>
    </message>
    <message>
        <source>part %1 could not be encoded</source>
        <translation>la partie %1 n’a pas pu être encodée</translation>
    </message>
    <message>
        <source>part %1: %2 has no tags (%3)</source>
        <translation>partie %1&#xa0;: %2 n’a pas d’étiquettes (%3)</translation>
    </message>
    <message>
        <source>part %1: %2 could not be replaced (%3)</source>
        <translation>partie %1&#xa0;: %2 n’a pas pu être remplacé (%3)</translation>
    </message>
    <message>
        <source>no folder could be made in %1</source>
        <translation>aucun dossier n’a pu être créé dans %1</translation>
    </message>
    <message>
        <source>%1 could not be written (%2)</source>
        <translation>%1 n’a pas pu être écrit (%2)</translation>
    </message>
    <message>
        <source>%1 could not be encoded</source>
        <translation>%1 n’a pas pu être encodé</translation>
    </message>
    <message>
        <source>%1 could not be encoded (%2)</source>
        <translation>%1 n’a pas pu être encodé (%2)</translation>
    </message>
    <message>
        <source>%1 %2 wrote nothing for %3</source>
        <translation>%1 %2 n’a rien écrit pour %3</translation>
    </message>
    <message>
        <source>it is not a WAV file</source>
        <translation>ce n’est pas un fichier WAV</translation>
    </message>
    <message>
        <source>its sound is not 16-bit mono at %1 Hz</source>
        <translation>son audio n’est pas en mono 16 bits à %1 Hz</translation>
    </message>
    <message>
        <source>it holds no sound</source>
        <translation>il ne contient aucun son</translation>
    </message>
    <message>
        <source>%1 did not end within %2 s of the last sound and was stopped</source>
        <translation>%1 ne s’est pas terminé dans les %2 s suivant le dernier son et a été arrêté</translation>
    </message>
    <message>
        <source>%1 took no sound for %2 s and was stopped</source>
        <translation>%1 n’a pris aucun son pendant %2 s et a été arrêté</translation>
    </message>
    <message>
        <source>the sound cannot be kept in %1 (%2)</source>
        <translation>le son ne peut pas être conservé dans %1 (%2)</translation>
    </message>
    <message>
        <source>the speech&apos;s sound in %1 cannot be read (%2)</source>
        <translation>le son de la voix dans %1 ne peut pas être lu (%2)</translation>
    </message>
    <message>
        <source>%1 ended before it took all the sound</source>
        <translation>%1 s’est terminé avant d’avoir pris tout le son</translation>
    </message>
    <message>
        <source>there was no sound to save</source>
        <translation>il n’y avait aucun son à enregistrer</translation>
    </message>
    <message>
        <source>the chapter list cannot be written in %1 (%2)</source>
        <translation>la liste des chapitres ne peut pas être écrite dans %1 (%2)</translation>
    </message>
    <message>
        <source>the tags of %1 could not be written (%2)</source>
        <translation>les étiquettes de %1 n’ont pas pu être écrites (%2)</translation>
    </message>
    <message>
        <source>part %1 of %2 does not exist</source>
        <translation>la partie %1 sur %2 n’existe pas</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>aucun fichier de ce nom</translation>
    </message>
    <message>
        <source>the file is read-only</source>
        <translation>le fichier est en lecture seule</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>le disque est plein</translation>
    </message>
    <message>
        <source>TagLib could not save the file</source>
        <translation>TagLib n’a pas pu enregistrer le fichier</translation>
    </message>
    <message>
        <source>The sound file is not the voice&apos;s output</source>
        <translation>Le fichier son n’est pas la sortie de la voix</translation>
    </message>
    <message>
        <source>the speech could not be written</source>
        <translation>la voix n’a pas pu être écrite</translation>
    </message>
    <message>
        <source>a file name cannot hold a NUL character</source>
        <translation>un nom de fichier ne peut pas contenir de caractère NUL</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>Est un dossier</translation>
    </message>
    <message>
        <source>Not a regular file</source>
        <translation>N’est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>it holds more than the %1 MB of text that Orvalen reads</source>
        <translation>il contient plus que les %1 Mo de texte qu’Orvalen lit</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 ne peut pas être lu&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>%1 n’a pas pu être écrit&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 took longer than %2 s and was stopped</source>
        <translation>%1 a pris plus de %2 s et a été arrêté</translation>
    </message>
    <message>
        <source>%1 could not be started (%2)</source>
        <translation>%1 n’a pas pu être lancé (%2)</translation>
    </message>
    <message>
        <source>%1 ran, but how it ended could not be learnt</source>
        <translation>%1 s’est exécuté, mais sa façon de finir n’a pas pu être connue</translation>
    </message>
    <message>
        <source>%1 was stopped</source>
        <translation>%1 a été arrêté</translation>
    </message>
    <message>
        <source>%1 was ended by signal %2</source>
        <translation>%1 a été arrêté par le signal %2</translation>
    </message>
    <message>
        <source>%1 failed (exit code %2%3)</source>
        <translation>%1 a échoué (code de sortie %2%3)</translation>
    </message>
    <message>
        <source>%1 %2 is missing from %3</source>
        <translation>%1 %2 est absent de %3</translation>
    </message>
    <message>
        <source>%1 %2 in %3 is a link to %4, which does not exist</source>
        <translation>%1 %2 dans %3 est un lien vers %4, qui n’existe pas</translation>
    </message>
    <message>
        <source>nothing</source>
        <translation>rien</translation>
    </message>
    <message>
        <source>%1 %2 in %3 cannot be run</source>
        <translation>%1 %2 dans %3 ne peut pas être exécuté</translation>
    </message>
    <message>
        <source>Could not save the setting &quot;%1&quot; to %2</source>
        <translation>Impossible d’enregistrer le réglage «&#xa0;%1&#xa0;» dans %2</translation>
    </message>
    <message>
        <source>the page drawer</source>
        <translation>le dessinateur de pages</translation>
    </message>
    <message>
        <source>the document reader</source>
        <translation>le lecteur de documents</translation>
    </message>
    <message>
        <source>the PDF reader</source>
        <translation>le lecteur PDF</translation>
    </message>
    <message>
        <source>the MP3 encoder</source>
        <translation>l’encodeur MP3</translation>
    </message>
    <message>
        <source>the M4B encoder</source>
        <translation>l’encodeur M4B</translation>
    </message>
    <message>
        <source>the Opus encoder</source>
        <translation>l’encodeur Opus</translation>
    </message>
    <message>
        <source>an %1</source>
        <extracomment>An article before a document kind&apos;s name, as in &quot;an EPUB&quot; or &quot;a DOCX&quot;; only the name where the sentence it goes into carries the article.</extracomment>
        <translation>%1</translation>
    </message>
    <message>
        <source>the document %1 is damaged or is not %2 document Orvalen can read (%3)</source>
        <translation>le document %1 est endommagé ou n’est pas un document %2 qu’Orvalen sait lire (%3)</translation>
    </message>
    <message>
        <source>a %1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>the document %1 is damaged or is not %2 document Orvalen can read%3</source>
        <translation>le document %1 est endommagé ou n’est pas un document %2 qu’Orvalen sait lire%3</translation>
    </message>
    <message>
        <source> (pandoc: %1)</source>
        <translation> (pandoc&#xa0;: %1)</translation>
    </message>
    <message>
        <source>the cover image</source>
        <translation>l’image de couverture</translation>
    </message>
    <message>
        <source>nothing was saved: %1</source>
        <translation>rien n’a été enregistré&#xa0;: %1</translation>
    </message>
    <message>
        <source>not everything was saved: %1</source>
        <translation>tout n’a pas été enregistré&#xa0;: %1</translation>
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
    <message>
        <source>Notes: %1</source>
        <translation>Notes&#xa0;: %1</translation>
    </message>
    <message>
        <source>Rate %1, from the next sentence</source>
        <translation>Débit %1, dès la phrase suivante</translation>
    </message>
    <message>
        <source>This program will:</source>
        <translation>Ce programme sait&#xa0;:</translation>
    </message>
    <message>
        <source>*extract text from a PDF.</source>
        <translation>*extraire le texte d’un PDF.</translation>
    </message>
    <message>
        <source>This program will not:</source>
        <translation>Ce programme ne sait pas&#xa0;:</translation>
    </message>
    <message>
        <source>*extract an image representing text from a PDF (text within an image within a PDF).</source>
        <translation>*extraire d’un PDF une image représentant du texte (du texte dans une image dans un PDF).</translation>
    </message>
    <message>
        <source>*handle password protected PDF files.</source>
        <translation>*traiter les fichiers PDF protégés par mot de passe.</translation>
    </message>
    <message>
        <source>Keys:</source>
        <translation>Touches&#xa0;:</translation>
    </message>
    <message>
        <source>Ctrl+O: choose a document (Select PDF File...)</source>
        <translation>Ctrl+O&#xa0;: choisir un document (Choisir un fichier PDF...)</translation>
    </message>
    <message>
        <source>F5 or Ctrl+R: start, pause or resume the reading; with text selected, only the selection is read</source>
        <translation>F5 ou Ctrl+R&#xa0;: démarrer, mettre en pause ou reprendre la lecture&#xa0;; si du texte est sélectionné, seule la sélection est lue</translation>
    </message>
    <message>
        <source>Escape: pause the reading; while a save runs, stop the save</source>
        <translation>Échap&#xa0;: mettre la lecture en pause&#xa0;; pendant un enregistrement, l’arrêter</translation>
    </message>
    <message>
        <source>F6, Shift+F6: the next or the previous sentence, playing or paused</source>
        <translation>F6, Maj+F6&#xa0;: la phrase suivante ou précédente, en lecture ou en pause</translation>
    </message>
    <message>
        <source>Ctrl+Page Down, Ctrl+Page Up: the next chapter; the start of this chapter, or the one before</source>
        <translation>Ctrl+Pg suiv, Ctrl+Pg préc&#xa0;: le chapitre suivant&#xa0;; le début de ce chapitre, ou le précédent</translation>
    </message>
    <message>
        <source>Ctrl+Home: the top of the text</source>
        <translation>Ctrl+Début&#xa0;: le début du texte</translation>
    </message>
    <message>
        <source>Ctrl+I: where the reading is, and the time heard and left of the chapter and the book</source>
        <translation>Ctrl+I&#xa0;: où en est la lecture, et le temps écouté et restant du chapitre et du livre</translation>
    </message>
    <message>
        <source>Ctrl+T: the sleep timer&apos;s next choice (Off, 15 to 90 minutes, end of chapter)</source>
        <translation>Ctrl+T&#xa0;: le choix suivant de la minuterie de sommeil (Désactivé, 15 à 90 minutes, fin du chapitre)</translation>
    </message>
    <message>
        <source>Ctrl+S: save the text to a text file</source>
        <translation>Ctrl+S&#xa0;: enregistrer le texte dans un fichier texte</translation>
    </message>
    <message>
        <source>Ctrl+Shift+S: save the document as audio (MP3, M4B or Opus, as &quot;Save as&quot; says)</source>
        <translation>Ctrl+Maj+S&#xa0;: enregistrer le document en audio (MP3, M4B ou Opus, selon «&#xa0;Enregistrer en&#xa0;»)</translation>
    </message>
    <message>
        <source>F1: this help</source>
        <translation>F1&#xa0;: cette aide</translation>
    </message>
    <message>
        <source>Tab, Shift+Tab: the next or the previous control</source>
        <translation>Tab, Maj+Tab&#xa0;: le contrôle suivant ou précédent</translation>
    </message>
    <message>
        <source>Alt and an underlined letter: press that button, tick that box or go to that list</source>
        <translation>Alt et une lettre soulignée&#xa0;: appuyer sur ce bouton, cocher cette case ou aller à cette liste</translation>
    </message>
    <message>
        <source>It reads:</source>
        <translation>Il lit&#xa0;:</translation>
    </message>
    <message>
        <source>*%1 documents, chosen or dropped on the window (all but PDF and plain text through pandoc, where it is installed).</source>
        <translation>*les documents %1, choisis ou déposés sur la fenêtre (tous sauf PDF et texte brut par pandoc, s’il est installé).</translation>
    </message>
    <message>
        <source>It saves:</source>
        <translation>Il enregistre&#xa0;:</translation>
    </message>
    <message>
        <source>*the document as audio files in the folder of &quot;Save MP3 File(s) To This Folder&quot;, in the format of &quot;Save as&quot;: MP3, one file for each 100,000 characters; M4B audiobook (through ffmpeg) or Opus (through opusenc), one file for the whole book; or, for each, one file for each chapter. Each is tagged with its title, author and chapter marks.</source>
        <translation>*le document en fichiers audio dans le dossier de «&#xa0;Enregistrer le ou les fichiers MP3 dans ce dossier&#xa0;», au format de «&#xa0;Enregistrer en&#xa0;»&#xa0;: MP3, un fichier par tranche de 100&#xa0;000 caractères&#xa0;; livre audio M4B (par ffmpeg) ou Opus (par opusenc), un fichier pour tout le livre&#xa0;; ou, pour chacun, un fichier par chapitre. Chacun reçoit les étiquettes de titre, d’auteur et de chapitres.</translation>
    </message>
    <message>
        <source>*the text, as a text file.</source>
        <translation>*le texte, en fichier texte.</translation>
    </message>
    <message>
        <source>It keeps:</source>
        <translation>Il conserve&#xa0;:</translation>
    </message>
    <message>
        <source>*your choices, in %1.</source>
        <translation>*vos choix, dans %1.</translation>
    </message>
    <message>
        <source>*the place last heard in each document, in %1.</source>
        <translation>*l’endroit écouté en dernier dans chaque document, dans %1.</translation>
    </message>
    <message>
        <source>*your pronunciation list (Pronunciations…), in %1.</source>
        <translation>*votre liste de prononciations (Prononciations…), dans %1.</translation>
    </message>
    <message>
        <source>*the window&apos;s size.</source>
        <translation>*la taille de la fenêtre.</translation>
    </message>
    <message>
        <source>Would you like this software to open the folder where these sample files are stored (so that you can view them before working with them)?</source>
        <translation>Voulez-vous que ce logiciel ouvre le dossier où sont rangés ces fichiers d’exemple (pour que vous puissiez les consulter avant de travailler avec eux)&#xa0;?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Select PDF File</source>
        <translation>Choisir un fichier PDF</translation>
    </message>
    <message>
        <source>Documents (*.pdf *.epub *.docx *.odt *.html *.htm *.md *.rtf *.txt)</source>
        <translation>Documents (*.pdf *.epub *.docx *.odt *.html *.htm *.md *.rtf *.txt)</translation>
    </message>
    <message>
        <source>PDF Documents (*.pdf)</source>
        <translation>Documents PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Taking out the text of %1…</source>
        <translation>Extraction du texte de %1…</translation>
    </message>
    <message>
        <source>The text of %1 is ready</source>
        <translation>Le texte de %1 est prêt</translation>
    </message>
    <message>
        <source>Please select folder:</source>
        <translation>Veuillez choisir un dossier&#xa0;:</translation>
    </message>
</context>
<context>
    <name>orv::PronunciationEntryDialog</name>
    <message>
        <source>Words</source>
        <translation>Mots</translation>
    </message>
    <message>
        <source>The words to say another way, or a regular expression between slashes, such as /(\d+) ?km\b/</source>
        <translation>Les mots à prononcer autrement, ou une expression régulière entre barres obliques, comme /(\d+) ?km\b/</translation>
    </message>
    <message>
        <source>Say as</source>
        <translation>Dire comme</translation>
    </message>
    <message>
        <source>How to say them; in a regular expression&apos;s entry \1 to \9 stand for what its groups matched</source>
        <translation>Comment les dire&#xa0;; dans l’entrée d’une expression régulière, \1 à \9 représentent ce que ses groupes ont trouvé</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>Respecter la &amp;casse</translation>
    </message>
    <message>
        <source>Only where the words are written just so, capitals and all</source>
        <translation>Seulement là où les mots sont écrits exactement ainsi, majuscules comprises</translation>
    </message>
    <message>
        <source>Say &amp;nothing (skip)</source>
        <translation>Ne &amp;rien dire (passer)</translation>
    </message>
    <message>
        <source>The words are passed over in silence</source>
        <translation>Les mots sont passés sous silence</translation>
    </message>
    <message>
        <source>Re&amp;gular expression</source>
        <translation>&amp;Expression régulière</translation>
    </message>
    <message>
        <source>The words are a regular expression</source>
        <translation>Les mots sont une expression régulière</translation>
    </message>
    <message>
        <source>Why the entry cannot be kept as it is</source>
        <translation>Pourquoi l’entrée ne peut pas rester telle quelle</translation>
    </message>
    <message>
        <source>&amp;Words:</source>
        <translation>&amp;Mots&#xa0;:</translation>
    </message>
    <message>
        <source>Say &amp;as:</source>
        <translation>&amp;Dire comme&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Keep the entry</source>
        <translation>Garder l’entrée</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Leave the list as it was (Escape)</source>
        <translation>Laisser la liste telle qu’elle était (Échap)</translation>
    </message>
    <message>
        <source>its file would read it back as %1</source>
        <translation>son fichier la relirait comme %1</translation>
    </message>
</context>
<context>
    <name>orv::PronunciationsDialog</name>
    <message>
        <source>How words are said when the text is read or saved</source>
        <translation>Comment les mots sont dits quand le texte est lu ou enregistré</translation>
    </message>
    <message>
        <source>Pronunciations</source>
        <translation>Prononciations</translation>
    </message>
    <message>
        <source>Each entry: the words, how they are said, and its options. F2 edits the entry, Delete removes it</source>
        <translation>Chaque entrée&#xa0;: les mots, leur prononciation et ses options. F2 modifie l’entrée, Suppr la retire</translation>
    </message>
    <message>
        <source>Words</source>
        <translation>Mots</translation>
    </message>
    <message>
        <source>Said as</source>
        <translation>Prononcé</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>&amp;Words and how they are said:</source>
        <translation>&amp;Mots et leur prononciation&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Add…</source>
        <translation>&amp;Ajouter…</translation>
    </message>
    <message>
        <source>Add words and how to say them</source>
        <translation>Ajouter des mots et leur prononciation</translation>
    </message>
    <message>
        <source>&amp;Edit…</source>
        <translation>Mo&amp;difier…</translation>
    </message>
    <message>
        <source>Change the chosen entry (F2)</source>
        <translation>Modifier l’entrée choisie (F2)</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Retirer</translation>
    </message>
    <message>
        <source>Take the chosen entry out of the list (Delete)</source>
        <translation>Retirer l’entrée choisie de la liste (Suppr)</translation>
    </message>
    <message>
        <source>&amp;Say it</source>
        <translation>&amp;Prononcer</translation>
    </message>
    <message>
        <source>Hear the chosen entry as the reading will say it, with the window&apos;s voice, volume and rate</source>
        <translation>Entendre l’entrée choisie comme la lecture la dira, avec la voix, le volume et le débit de la fenêtre</translation>
    </message>
    <message>
        <source>What became of the last command</source>
        <translation>Ce qu’est devenue la dernière commande</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Keep the list and use it from the next sentence read</source>
        <translation>Garder la liste et l’utiliser dès la prochaine phrase lue</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>A&amp;nnuler</translation>
    </message>
    <message>
        <source>Leave the list as it was before (Escape)</source>
        <translation>Laisser la liste telle qu’elle était avant (Échap)</translation>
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
<context>
    <name>orv::Splash</name>
    <message>
        <source>Hide this at next startup</source>
        <translation>Ne plus afficher au prochain démarrage</translation>
    </message>
    <message>
        <source>The splash picture %1 could not be loaded: %2</source>
        <translation>L’image d’accueil %1 n’a pas pu être chargée&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>orv::WhereAmI</name>
    <message numerus="yes">
        <source>%n minute</source>
        <translation>
            <numerusform>%n minute</numerusform>
            <numerusform>%n minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minutes</source>
        <translation>
            <numerusform>%n minute</numerusform>
            <numerusform>%n minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour</source>
        <translation>
            <numerusform>%n heure</numerusform>
            <numerusform>%n heures</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hours</source>
        <translation>
            <numerusform>%n heure</numerusform>
            <numerusform>%n heures</numerusform>
        </translation>
    </message>
    <message>
        <source>less than a minute</source>
        <translation>moins d’une minute</translation>
    </message>
    <message>
        <source>There is no text to read.</source>
        <translation>Il n’y a pas de texte à lire.</translation>
    </message>
    <message>
        <source>%1 heard, %2 left in the book; %3% of the book.</source>
        <translation>écouté %1, reste %2 dans le livre&#xa0;; %3&#xa0;% du livre.</translation>
    </message>
    <message>
        <source>Before chapter 1 of %1</source>
        <translation>Avant le chapitre 1 sur %1</translation>
    </message>
    <message>
        <source>Chapter %1 of %2</source>
        <translation>Chapitre %1 sur %2</translation>
    </message>
    <message>
        <source>before chapter 1</source>
        <translation>avant le chapitre 1</translation>
    </message>
    <message>
        <source>in the chapter</source>
        <translation>dans le chapitre</translation>
    </message>
    <message>
        <source>%1 heard, %2 left %3; </source>
        <translation>écouté %1, reste %2 %3&#xa0;; </translation>
    </message>
</context>
</TS>
