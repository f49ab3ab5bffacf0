#!/usr/bin/env bash
# Checks that every file the program opens by its name is opened by
# platform/, the one door that refuses a pipe, a device or a loop of links,
# bounds what a whole-file read takes and replaces a file safely. A line of
# the program's folders outside platform/ that opens a file by name fails:
# QFile::open, a QFile made with a name, .open(...) with any argument on any
# object (a mode, a variable, a name), the POSIX open(), openat() and creat(),
# fopen(), the std file streams and buffers (fstream, filebuf, basic_...),
# QSaveFile, QTemporaryFile, QFile::copy, QSettings made with a file name, a
# printer or writer given a file name (setOutputFileName, QPdfWriter,
# QImageWriter, QTextDocumentWriter). A memory buffer needs no open(): the
# readers and writers given one open it themselves.
#
# Allowed, and why:
# - platform/: the door itself.
# - langlib/genere_textes.cpp: run by the build on the committed text files,
#   never by the program.
# - boardcontrol/outils/: the board control's drawing tools, run by hand,
#   whose output is committed (and the tests that use them).
# - tools/, tests/, bench/, fuzz/ are not the program and are not looked at.
# - Files the program owns and hands to a library by name (the SQLite bases,
#   the sounds, the pictures): the library opens them, through none of the
#   calls above, and they are not what a user names.
# Usage: tools/verifie_fichiers.sh [root] (default: the project folder).
# Prints each opening outside the door and exits 1 when there is one.
set -euo pipefail
racine=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$racine"

dossiers=()
for d in chess langlib localisation openings boardcontrol play gamefiles network correspondence app; do
  [ -d "$d" ] && dossiers+=("$d")
done
[ ${#dossiers[@]} -eq 0 ] && { echo "verifie_fichiers: every file is opened by platform/"; exit 0; }

motif='QFile::open|QFile>?\([[:space:]]*[^)[:space:]]|QFile[[:space:]]+[A-Za-z_][A-Za-z0-9_]*[[:space:]]*[({][[:space:]]*[^)}[:space:]]'
motif+='|(\.|->)open\([[:space:]]*[^)[:space:]]|(^|[^A-Za-z0-9_.>])(::)?open\([^)]*O_(RDONLY|WRONLY|RDWR)|::open\('
motif+='|(^|[^A-Za-z0-9_])(::)?(openat|creat)\(|(^|[^A-Za-z0-9_])f(re)?open\('
motif+='|std::w?(i|o)?fstream|(^|[^A-Za-z0-9_])w?(i|o)fstream[[:space:]]|basic_(i|o)?fstream|filebuf'
motif+='|QSaveFile|QTemporaryFile|QFile::copy|QSettings[^;]*,[[:space:]]*QSettings::[A-Za-z]*Format'
motif+='|setOutputFileName|QPdfWriter|QImageWriter|QTextDocumentWriter'

fautes=$(grep -rnE --include='*.cpp' --include='*.h' "$motif" "${dossiers[@]}" 2>/dev/null |
  grep -vE '^(langlib/genere_textes\.cpp|boardcontrol/outils/)' |
  grep -vE '^[^:]+:[0-9]+:[[:space:]]*//' || true)
if [ -n "$fautes" ]; then
  printf '%s\n' "$fautes" >&2
  echo "verifie_fichiers: $(printf '%s\n' "$fautes" | wc -l) file(s) opened outside platform/; a file a user or a setting names is opened by platform/ alone (platform/fichiers_texte.h: lit_octets, FichierLu, ajoute_octets, FichierNeuf...)." >&2
  exit 1
fi
echo "verifie_fichiers: every file is opened by platform/"
