#!/usr/bin/env bash
# Checks that every text of the program has its translation in each translations/orvalog_*.ts: the
# sources are read again by lupdate into a copy of the file (a text added or changed since the file was
# last refreshed comes in untranslated), and lrelease counts what the copy leaves untranslated or
# unfinished. Usage: check-translations.sh <lupdate> <lrelease>
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=$1
lrelease=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for ts in translations/orvalog_*.ts; do
    copy="$work/$(basename "$ts")"
    cp "$ts" "$copy"
    "$lupdate" -silent -locations none -no-obsolete -extensions cpp,h,ui src -ts "$copy"
    report=$("$lrelease" "$copy" -qm "$work/out.qm")
    if grep -Eq 'untranslated|[1-9][0-9]* unfinished' <<<"$report"; then
        echo "$ts: texts without a finished translation (refresh it with the update_translations target):"
        echo "$report"
        # The entries themselves: a source text, then an unfinished translation.
        awk '/<source>/ { source = $0 } /type="unfinished"/ { print "  " source }' "$copy" |
            sed 's/<\/\?source>//g'
        status=1
    fi
done
exit $status
