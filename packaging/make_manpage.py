#!/usr/bin/env python3
"""Writes the manual page of sortavo-cli, gzipped, from the text of `sortavo-cli help`.

Usage: make_manpage.py SORTAVO_CLI OUTPUT.1.gz VERSION
The commands come from the program itself, so the page lists exactly what `help` lists.
"""
import gzip
import subprocess
import sys

cli, output, version = sys.argv[1:4]
text = subprocess.run([cli, "help"], check=True, capture_output=True, text=True).stdout


def roff(s):
    s = s.replace("\\", "\\\\").replace("-", "\\-")
    return "\\&" + s if s.startswith((".", "'")) else s


# The command lines: "  USAGE   HELP" or "  USAGE" with the help on the next indented line.
commands = []
in_commands = False
for line in text.splitlines():
    if line.startswith("Comandi:"):
        in_commands = True
        continue
    if not in_commands or not line.strip():
        continue
    if line.startswith(" " * 10) and commands:
        commands[-1][1] = line.strip()
        continue
    parts = line.strip().split("  ", 1)
    commands.append([parts[0].strip(), parts[1].strip() if len(parts) > 1 else ""])

page = [
    f'.TH SORTAVO\\-CLI 1 "" "Sortavo {version}" "Comandi utente"',
    ".SH NOME",
    "sortavo\\-cli \\- i lavori di Sortavo dalla riga di comando",
    ".SH SINTASSI",
    ".B sortavo\\-cli",
    "[\\fB\\-\\-db\\fR \\fIPERCORSO\\fR] \\fICOMANDO\\fR [\\fIARGOMENTI\\fR]",
    ".SH DESCRIZIONE",
    "Esegue senza finestre i lavori del programma Sortavo sullo stesso database: creare il",
    "database, caricare un archivio, ricalcolare le statistiche, sviluppare e verificare sistemi.",
    "I messaggi vanno sullo standard error; lo stato d'uscita è 0 solo in caso di successo.",
    ".SH OPZIONI",
    ".TP",
    "\\fB\\-\\-db\\fR \\fIPERCORSO\\fR",
    "database da usare (predefinito: SERVERPATH di l8ini.txt)",
    ".SH COMANDI",
]
for usage, help_text in commands:
    page += [".TP", "\\fB" + roff(usage) + "\\fR", roff(help_text)]
page += [
    ".SH FILE",
    ".TP",
    "\\fI~/.local/share/sortavo/l8ini.txt\\fR",
    "il file d'avvio del programma installato; SERVERPATH nomina il database (un percorso",
    "relativo si legge dalla cartella del file). Se accanto all'eseguibile c'è un l8ini.txt,",
    "la cartella del programma contiene tutto (copia portatile).",
    ".TP",
    "\\fI~/.local/share/sortavo/ibdb/d3lotto.gdb\\fR",
    "il database, creato al primo avvio e mai sovrascritto.",
    ".TP",
    "\\fI/usr/share/sortavo/\\fR",
    "i testi e i file dei sistemi ridotti forniti con il programma.",
    ".SH VEDERE ANCHE",
    "\\fBsortavo\\fR, il programma con le finestre.",
]
with open(output, "wb") as raw:
    with gzip.GzipFile(filename="", mode="wb", fileobj=raw, mtime=0, compresslevel=9) as gz:
        gz.write(("\n".join(page) + "\n").encode("utf-8"))
