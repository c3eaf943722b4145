#!/usr/bin/env bash
# The PDF queue that the printing tests print on: installs CUPS, the cups-pdf driver and the PDF
# tools when missing, starts the scheduler when it is not running, and adds the queue
# "invoice-tests", whose jobs cups-pdf writes as PDF files into the submitting user's ~/PDF.
#
# The tests name the queue themselves (LPDEST), so the machine's default printer stays as it is.
# Each change to the system is printed as it is made, with the command that undoes it; README.md
# lists them. Safe to run again: each step only does what is not done yet.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages cups cups-client printer-driver-cups-pdf poppler-utils

queue=invoice-tests
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

scheduler_running() { lpstat -r 2>/dev/null | grep -qx 'scheduler is running'; }
if ! scheduler_running; then
    if [ -d /run/systemd/system ]; then
        echo "Starting the CUPS scheduler (undo: systemctl stop cups)"
        "${as_root[@]}" systemctl start cups
    else
        # No service manager: the scheduler runs by hand, as a daemon.
        echo "Starting the CUPS scheduler, no systemd here (undo: kill \$(cat /run/cups/cupsd.pid))"
        "${as_root[@]}" mkdir -p /run/cups
        "${as_root[@]}" cupsd
    fi
    source scripts/wait_for.sh
    if ! wait_for 10 scheduler_running; then
        echo "cups.sh: the CUPS scheduler did not come up within 10 seconds" \
            "(see /var/log/cups/error_log); the printing tests need it" >&2
        exit 1
    fi
fi

if ! lpstat -v "$queue" >/dev/null 2>&1; then
    echo "Adding the print queue $queue, cups-pdf into ~/PDF (undo: lpadmin -x $queue)"
    # Each job gets a file of its own, even when several jobs carry the same title (Label), and
    # the queue turns each PDF into PostScript for cups-pdf through cairo, whose fonts keep the
    # names of their characters, so the text of the PDF it writes can be read back as text.
    "${as_root[@]}" lpadmin -p "$queue" -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd \
        -D "PDF files into ~/PDF, for the invoice report's printing tests" \
        -o Label-default=1 -o pdftops-renderer-default=pdftocairo
fi
lpstat -v "$queue"
