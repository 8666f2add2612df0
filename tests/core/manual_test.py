#!/usr/bin/env python3
"""The manual page of vyx-config names the commands and options its --help
names, no more and no fewer: the OPTIONS and COMMANDS sections and the
SYNOPSIS against the usage's "Commands:" and "Options:" tables (which the
bash completion reads too).

    manual_test.py [--locale LOCALE SYNOPSIS COMMANDS OPTIONS] VYX_CONFIG MANUAL_PAGE

With --locale, the page of that language against the help vyx-config gives
under LANG=LOCALE, the page's sections named as given (a translated page
translates its headings; so does the help, whose tables are told apart by
their rows: options begin with a dash).
"""
import os
import re
import subprocess
import sys

LONG = re.compile(r"--([A-Za-z][A-Za-z-]*)")
SHORT = re.compile(r"(?<![-\w])-([A-Za-z])(?![\w-])")


def options_in(text):
    return {"--" + m for m in LONG.findall(text)} | {"-" + m for m in SHORT.findall(text)}


def usage_tables(program, locale):
    env = dict(os.environ, LC_ALL="", LC_MESSAGES="", LANG=locale)
    usage = subprocess.run([program, "--help"], check=True, capture_output=True, env=env,
                           encoding="utf-8").stdout
    # A table: a heading ending in ":" at the start of a line, then its rows,
    # indented, up to a blank line.
    tables, rows = [], None
    for line in usage.splitlines():
        if re.match(r"\S.*:$", line):
            rows = []
            tables.append(rows)
        elif not line.strip():
            rows = None
        elif rows is not None and line.startswith("  "):
            # The head of the row, before the two blanks of its summary.
            rows.append(line.strip().split("  ")[0])
    commands, options = set(), set()
    for rows in tables:
        if rows and all(row.startswith("-") for row in rows):
            for row in rows:
                options |= options_in(row)
        elif rows:
            commands |= {row.split()[0] for row in rows}
    return commands, options


def sections(page):
    """Each .SH section's lines, by its name; roff's \\- as -."""
    found, name = {}, None
    for line in page.splitlines():
        line = line.replace("\\-", "-")
        if line.startswith(".SH "):
            name = line[4:].strip().strip('"')
            found[name] = []
        elif name is not None:
            found[name].append(line)
    return found


def tagged(lines):
    """The tag line of each .TP entry."""
    return [lines[i + 1] for i, line in enumerate(lines[:-1]) if line.startswith(".TP")]


def manual_tables(path, names):
    synopsis_name, commands_name, options_name = names
    with open(path, encoding="utf-8") as f:
        page = sections(f.read())
    options = set()
    for tag in tagged(page[options_name]):
        options |= options_in(tag)
    commands = {tag.split()[1] for tag in tagged(page[commands_name])}
    synopsis = {line.split()[1] for line in page[synopsis_name] if re.match(r"\.B [a-z]", line)}
    return commands, options, synopsis


def main():
    args = sys.argv[1:]
    locale, names = "C", ("SYNOPSIS", "COMMANDS", "OPTIONS")
    if args[0] == "--locale":
        locale, names, args = args[1], tuple(args[2:5]), args[5:]
    program, manual = args[:2]
    help_commands, help_options = usage_tables(program, locale)
    man_commands, man_options, synopsis = manual_tables(manual, names)
    failures = []

    def compare(what, in_help, in_manual):
        if in_help != in_manual:
            failures.append(f"{what}: only in --help {sorted(in_help - in_manual)}, "
                            f"only in the manual page {sorted(in_manual - in_help)}")

    if not help_commands or not help_options:
        failures.append("--help shows no Commands: or Options: table")
    compare("commands", help_commands, man_commands)
    compare("options", help_options, man_options)
    compare("commands of the synopsis", help_commands, synopsis)
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
