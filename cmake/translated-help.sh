#!/bin/sh
# Stands in for the program when help2man writes a translated page.
# help2man runs it with LC_ALL=C, which means English, so the language is
# asked for here; and the usage lines are named as help2man knows them
# ("Usage:", "or:"), so that they still make the page's synopsis.
# Usage: translated-help.sh LANGUAGE PROGRAM OPTION...
language=$1
program=$2
shift 2
if [ "$1" != --help ]; then
    exec "$program" "$@"
fi
LC_ALL=C.UTF-8 LANGUAGE=$language "$program" --help >"${TMPDIR:-/tmp}/orvalen-help.$$" || exit
sed -e '1s/^[^:]*:/Usage:/' -e '2,/^[^ ]/s/^  [^:]*:/     or:/' "${TMPDIR:-/tmp}/orvalen-help.$$"
status=$?
rm -f "${TMPDIR:-/tmp}/orvalen-help.$$"
exit $status
