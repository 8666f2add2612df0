#!/usr/bin/env python3
"""The manual page of vyx-config names the commands and options its --help
names, no more and no fewer: the OPTIONS and COMMANDS sections and the
SYNOPSIS against the usage's "Commands:" and "Options:" tables (which the
bash completion reads too).

    manual_test.py VYX_CONFIG MANUAL_PAGE
"""
import re
import subprocess
import sys

LONG = re.compile(r"--([A-Za-z][A-Za-z-]*)")
SHORT = re.compile(r"(?<![-\w])-([A-Za-z])(?![\w-])")


def options_in(text):
    return {"--" + m for m in LONG.findall(text)} | {"-" + m for m in SHORT.findall(text)}


def usage_tables(program):
    usage = subprocess.run([program, "--help"], check=True, capture_output=True,
                           text=True).stdout
    commands, options, table = set(), set(), None
    for line in usage.splitlines():
        if line in ("Commands:", "Options:"):
            table = line
        elif not line.strip():
            table = None
        elif table == "Commands:":
            commands.add(line.split()[0])
        elif table == "Options:":
            # The head of the row, before the two blanks of its summary.
            options |= options_in(line.strip().split("  ")[0])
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


def manual_tables(path):
    with open(path, encoding="utf-8") as f:
        page = sections(f.read())
    options = set()
    for tag in tagged(page["OPTIONS"]):
        options |= options_in(tag)
    commands = {tag.split()[1] for tag in tagged(page["COMMANDS"])}
    synopsis = {line.split()[1] for line in page["SYNOPSIS"] if re.match(r"\.B [a-z]", line)}
    return commands, options, synopsis


def main():
    program, manual = sys.argv[1:3]
    help_commands, help_options = usage_tables(program)
    man_commands, man_options, synopsis = manual_tables(manual)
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
