#!/usr/bin/env bash
# Makes a PDF printer the system's default destination, for the printing tests: installs CUPS,
# the cups-pdf driver and the PDF tools when missing, starts the scheduler when it is not running (there may be no
# service manager), and adds the queue "PDF", whose jobs cups-pdf writes as PDF files into the
# submitting user's ~/PDF. Safe to run again: each step only does what is not done yet.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages cups cups-client printer-driver-cups-pdf poppler-utils

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

# Every job gets its own file, even when several jobs carry the same title.
conf=/etc/cups/cups-pdf.conf
if ! grep -q '^Label 1$' "$conf"; then
    "${sudo[@]}" sed -i -e '/^#\?Label /d' "$conf"
    echo 'Label 1' | "${sudo[@]}" tee -a "$conf" >/dev/null
fi

scheduler_running() { lpstat -r 2>/dev/null | grep -qx 'scheduler is running'; }
if ! scheduler_running; then
    "${sudo[@]}" mkdir -p /run/cups
    "${sudo[@]}" cupsd
    for _ in $(seq 50); do
        scheduler_running && break
        sleep 0.1
    done
fi

if ! lpstat -v PDF >/dev/null 2>&1; then
    "${sudo[@]}" lpadmin -p PDF -v cups-pdf:/ -E -P /usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd
fi
# The queue turns each PDF into PostScript for cups-pdf; through cairo the fonts keep the names of
# their characters, so the text of the PDF it writes can still be read back as text.
"${sudo[@]}" lpadmin -p PDF -o pdftops-renderer-default=pdftocairo
"${sudo[@]}" lpadmin -d PDF
"${sudo[@]}" lpoptions -d PDF >/dev/null
mkdir -p "$HOME/PDF"
lpstat -d
