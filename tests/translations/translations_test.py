#!/usr/bin/env python3
"""The English translation of the window is complete and current.

    translations_test.py LUPDATE TS_FILE SOURCE...

- lupdate run over the sources leaves the .ts file as it is: no text of the
  window is missing from it, none is left that the sources lost (else:
  `cmake --build BUILD --target update_translations`, then translate);
- every message has a finished translation with no Cyrillic letter, and the
  same %1/%n placeholders and line breaks as its source;
- no Cyrillic string literal of the sources is left outside tr(),
  QCoreApplication::translate() and QT_TRANSLATE_NOOP(), where lupdate would
  not see it and the English window would show it in Russian.
"""
import html
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

CYRILLIC = re.compile("[\u0400-\u04ff]")
PLACEHOLDER = re.compile(r"%(?:\d+|n)")
LITERAL = r'"(?:[^"\\\n]|\\.)*"'
# A run of string literals joined by the compiler, and what comes before it.
GROUP = re.compile(r'((?:{0}\s*)+)'.format(LITERAL))
MARKED = re.compile(r'(?:\btr|\btranslate|QT_TRANSLATE_NOOP|QT_TR_NOOP)\s*\(\s*(?:"[^"]*"\s*,\s*)?$')


def strip_comments(code):
    """The code with its comments blanked, string literals kept."""
    out, i, n = [], 0, len(code)
    while i < n:
        if code.startswith("//", i):
            j = code.find("\n", i)
            i = n if j < 0 else j
        elif code.startswith("/*", i):
            j = code.find("*/", i + 2)
            i = n if j < 0 else j + 2
        elif code[i] in "\"'":
            quote, j = code[i], i + 1
            while j < n and code[j] != quote:
                j += 2 if code[j] == "\\" else 1
            out.append(code[i:j + 1])
            i = j + 1
        else:
            out.append(code[i])
            i += 1
    return "".join(out)


def unmarked_literals(path):
    code = strip_comments(open(path, encoding="utf-8").read())
    for m in GROUP.finditer(code):
        if CYRILLIC.search(m.group(1)) and not MARKED.search(code[max(0, m.start() - 80):m.start()]):
            line = code.count("\n", 0, m.start()) + 1
            yield "%s:%d: %s" % (path, line, m.group(1).strip()[:60])


def text_of(element):
    """A message's text as the program gets it (lupdate writes CR as <byte>)."""
    if element is None:
        return None
    parts = [element.text or ""]
    for child in element:
        if child.tag == "byte":
            parts.append(chr(int(child.get("value").lstrip("x"), 16)))
        parts.append(child.tail or "")
    return "".join(parts)


def main():
    lupdate, ts, sources = sys.argv[1], sys.argv[2], sys.argv[3:]
    problems = []
    with tempfile.TemporaryDirectory() as scratch:
        fresh = scratch + "/fresh.ts"
        shutil.copyfile(ts, fresh)
        subprocess.run([lupdate, "-silent", "-no-obsolete", "-locations", "none", *sources,
                        "-ts", fresh], check=True)
        if open(fresh, "rb").read() != open(ts, "rb").read():
            problems.append("%s is not what lupdate makes of the sources: run the "
                            "update_translations target and translate what it adds" % ts)
    for context in ET.parse(ts).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = text_of(message.find("source"))
            element = message.find("translation")
            translation = text_of(element)
            where = "%s: %r" % (name, source)
            if element is None or element.get("type") in ("unfinished", "obsolete", "vanished"):
                problems.append(where + " is not translated")
                continue
            forms = [text_of(f) for f in element.iter("numerusform")] or [translation]
            for form in forms:
                if not form or CYRILLIC.search(form):
                    problems.append("%s has the translation %r" % (where, form))
                elif sorted(PLACEHOLDER.findall(form)) != sorted(PLACEHOLDER.findall(source)):
                    problems.append("%s: the placeholders of %r differ" % (where, form))
                elif form.count("\n") != source.count("\n"):
                    problems.append("%s: the line breaks of %r differ" % (where, form))
    for path in sources:
        problems.extend(s + " is not marked for translation" for s in unmarked_literals(path))
    for p in problems:
        print(html.unescape(p))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
