#!/usr/bin/env bash
# Checks that every file the program opens, writes, renames or removes by its
# name goes through platform/fichiers_texte (the one door that refuses a pipe,
# a device or a loop of links, bounds what a whole-file read takes and
# replaces a file safely). The check reads the names of the calls and classes,
# not how they are written: blanks, a line break inside a call and any
# argument are the same call; comments and the text inside quotes are not
# code. Each finding is printed as "file:line: family: line".
#
# Families (each a way to reach a file by its name):
# - open: .open(...) or ->open(...) on any object, QFile::open, the POSIX
#   open(), open64(), openat(), creat(), fopen(), freopen();
# - QFile: a QFile made with a name or given one (setFileName), QFile::remove,
#   rename, copy, link, resize, setPermissions, moveToTrash; QDir's remove,
#   rename, removeRecursively, rmdir;
# - posix: rename(), renameat(), unlink(), unlinkat(), remove(), rmdir(),
#   truncate(), link(), symlink(), chmod(), mkstemp() and its kin, tmpfile(),
#   std::filesystem;
# - flux: the std file streams and buffers (fstream, ifstream, ofstream,
#   basic_..., filebuf);
# - classe: the classes that open a file they are given: QSettings,
#   QSaveFile, QTemporaryFile, QLockFile, QImageReader, QImageWriter,
#   QPdfWriter, QTextDocumentWriter, QMovie;
# - nom: a file handed to a library by name: setOutputFileName,
#   setDatabaseName, setSource (QSoundEffect, QMediaPlayer), addFile,
#   setStandardInputFile/OutputFile/ErrorFile, load(...) (a picture, a
#   translation), save(...) of a picture to a name;
# - image: a QIcon, QPixmap, QImage or QBitmap made from a text (a literal,
#   a QString, a path built with QDir, a variable named as a path).
#
# Allowed, and why (path, or path:family; keep this list short):
exemptions=(
  # The door itself.
  "platform/fichiers_texte.cpp"
  # The door's hand-over to the libraries that take a file by its name
  # alone (the sound player, the picture reader, the settings store): they
  # get the bytes the door read, or a fresh copy of the program's own.
  "platform/fichiers_bibliotheques.cpp"
  # SQLite opens the bases by name (setDatabaseName, open()) once the file
  # has been judged a regular file; a missing base is never created.
  "platform/base_donnees.cpp"
  # Qt's own translations, from Qt's installed folder, never a user's file.
  "platform/traductions_qt.cpp:nom"
  # The PDF engine writes by name, given only the door's fresh file
  # (FichierNeuf::provisoire()) or no name at all; the printer set-up only
  # carries the name chosen in its dialog to the job, which writes it so.
  "platform/imprimante.cpp:nom"
  "platform/reglage_imprimante.cpp:nom"
  # Run by the build on the committed text files, never by the program.
  "langlib/genere_textes.cpp"
  # The board control's drawing tools, run by hand, whose output is
  # committed (and the tests that use them).
  "boardcontrol/outils/"
)
# tools/, tests/, bench/, fuzz/ are not the program and are not looked at.
# A memory buffer needs no open(): the readers and writers given one open it
# themselves.
# Usage: tools/verifie_fichiers.sh [root] (default: the project folder).
# Prints each finding outside the door and exits 1 when there is one.
set -euo pipefail
racine=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$racine"

dossiers=()
for d in chess langlib platform localisation openings boardcontrol play gamefiles network correspondence app; do
  [ -d "$d" ] && dossiers+=("$d")
done
[ ${#dossiers[@]} -eq 0 ] && { echo "verifie_fichiers: every file is opened by platform/"; exit 0; }

# perl-base alone (no module beyond strict and warnings): the files come from find.
fautes=$(find "${dossiers[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) | sort | EXEMPTIONS="$(printf '%s\n' "${exemptions[@]}")" perl -e '
use strict; use warnings;
my @exemptions = split /\n/, $ENV{EXEMPTIONS};
my $s = qr/\s*/;
my $chaine = qr/(?:u8?|L)?"|Q(?:String|StringLiteral|Latin1String|Latin1StringView|StringView|Dir|FileInfo)\b|tr\s*\(|\w*(?:chemin|fichier|dossier|[Pp]ath|[Ff]ile)\w*\b|\w+\s*(?:\.|->)\s*(?:absoluteF|f)ilePath\s*\(/;
my %familles = (
  open => [qr/(?:\.|->)$s open$s\(/x, qr/(?:^|[^\w.>])(?:\w+${s}::${s})?(?:open|open64|openat|creat|fopen|freopen)$s\(/x],
  QFile => [qr/\bQFile\b$s(?:\w+$s)?[({]$s[^\s)}]/x, qr/\bnew$s QFile$s\($s[^\s)]/x,
            qr/(?:\.|->)$s setFileName$s\(/x,
            qr/\bQFile${s}::${s}(?:remove|rename|copy|link|resize|setPermissions|moveToTrash)\b/x,
            qr/\bQDir\b[^;]*?(?:\.|->)$s(?:remove|rename|removeRecursively|rmdir|rmpath)$s\(/x],
  posix => [qr/(?:^|[^\w.>:]|(?<![\w:])::|\bstd${s}::(?=${s}(?:rename|tmp)))$s(?:rename|renameat2?|unlink|unlinkat|remove|rmdir|truncate|link|linkat|symlink|symlinkat|chmod|mkstemps?|mkostemps?|mkdtemp|mktemp|tmpfile|tmpnam)$s\(/x,
            qr/\bfilesystem\b/],
  flux => [qr/\b(?:basic_)?w?(?:i|o)?fstream\b/, qr/\b(?:basic_|stdio_)?w?filebuf\b/],
  classe => [qr/\bQ(?:Settings|SaveFile|TemporaryFile|LockFile|ImageReader|ImageWriter|PdfWriter|TextDocumentWriter|Movie)\b/],
  nom => [qr/(?:\.|->|::)$s(?:setOutputFileName|setDatabaseName|setSource|addFile|setStandard(?:Input|Output|Error)File|load)$s\(/x,
          qr/(?:\.|->)$s save$s\($s[^&\s)]/x],
  image => [qr/\bQ(?:Icon|Pixmap|Image|Bitmap)$s(?:\w+$s)?[({](?!$s const\b)$s$chaine/x],
);
# The code alone: comments and the text inside quotes become blanks (the
# quotes stay), so that line numbers hold.
sub code_seul {
  my ($t) = @_;
  $t =~ s{(//[^\n]*)|(/\*.*?\*/)|("(?:\\.|[^"\\\n])*")|('\''(?:\\.|[^'\''\\\n])*'\'')}{
    my $m = $&; my $q = defined $3 || defined $4;
    (my $b = $m) =~ s/[^\n]/ /g;
    $q ? substr($m, 0, 1) . substr($b, 1, -1) . substr($m, -1) : $b
  }gse;
  return $t;
}
sub exempte {
  my ($fichier, $famille) = @_;
  for my $e (@exemptions) {
    my ($chemin, $seule) = split /:/, $e;
    next if defined $seule && $seule ne $famille;
    return 1 if $chemin =~ m{/$} ? index($fichier, $chemin) == 0 : $fichier eq $chemin;
  }
  return 0;
}
my %vus;
while (my $f = <STDIN>) {
  chomp $f;
  open(my $in, "<", $f) or die "$f: $!";
  local $/; my $texte = <$in>; close $in;
  my @lignes = split /\n/, $texte, -1;
  my $code = code_seul($texte);
  for my $famille (sort keys %familles) {
    next if exempte($f, $famille);
    for my $motif (@{ $familles{$famille} }) {
      while ($code =~ /$motif/g) {
        my $debut = $-[0];
        # The line of the name itself, not of a blank before it.
        my $bout = substr($code, $debut, $+[0] - $debut);
        $bout =~ /^(\s*)/; $debut += length($1);
        my $ligne = (substr($code, 0, $debut) =~ tr/\n//) + 1;
        next if $vus{"$f:$ligne"}++;
        (my $montre = $lignes[$ligne - 1]) =~ s/^\s+//;
        print "$f:$ligne: $famille: $montre\n";
      }
    }
  }
}
')
if [ -n "$fautes" ]; then
  printf '%s\n' "$fautes" >&2
  echo "verifie_fichiers: $(printf '%s\n' "$fautes" | wc -l) opening(s) outside the file door; a file a user or a setting names is opened by platform/ alone (platform/fichiers_texte.h: lit_octets, FichierLu, ajoute_octets, FichierNeuf...)." >&2
  exit 1
fi
echo "verifie_fichiers: every file is opened by platform/"
