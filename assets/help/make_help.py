#!/usr/bin/python3
"""Turns a help source (a small Markdown subset) into one HTML page.

Usage: make_help.py SOURCE.md OUTPUT.html

The subset: '# ', '## ' and '### ' headings (a trailing '{#name}' names a topic), paragraphs,
'- ' lists, '1. ' numbered lists, '**bold**', '*italic*', '`code`' and '[text](#name)' links;
'% ' lines are directives of the WinHelp compiler (keywords, copyright) and not shown. The page
lists its topics after the introduction, as the WinHelp contents topic does. Everything else is
text, escaped.
"""
import html
import re
import sys


def inline(text):
    text = html.escape(text, quote=False)
    text = re.sub(r"\*\*(.+?)\*\*", r"<strong>\1</strong>", text)
    text = re.sub(r"\*(.+?)\*", r"<em>\1</em>", text)
    text = re.sub(r"`(.+?)`", r"<code>\1</code>", text)
    text = re.sub(r"\[(.+?)\]\(#([A-Za-z0-9_.]+)\)", r'<a href="#\2">\1</a>', text)
    return text


def topics(source):
    """The (name, title) of every '## ' topic, for the list after the introduction."""
    found = []
    for line in source.splitlines():
        m = re.match(r"^## (.*?) \{#([A-Za-z0-9_.]+)\}\s*$", line)
        if m:
            found.append((m.group(2), m.group(1)))
    return found


def convert(source):
    out, paragraph, list_kind, title = [], [], None, "Tolka"
    contents = topics(source)

    def flush_paragraph():
        if paragraph:
            out.append("<p>" + inline(" ".join(paragraph)) + "</p>")
            paragraph.clear()

    def close_list():
        nonlocal list_kind
        if list_kind:
            out.append(f"</{list_kind}>")
            list_kind = None

    for raw in source.splitlines():
        line = raw.rstrip()
        heading = re.match(r"^(#{1,3}) (.*)$", line)
        bullet = re.match(r"^- (.*)$", line)
        number = re.match(r"^\d+\. (.*)$", line)
        if line.startswith("% "):
            continue
        if heading:
            flush_paragraph()
            close_list()
            level = len(heading.group(1))
            text = heading.group(2)
            named = re.match(r"^(.*?) \{#([A-Za-z0-9_.]+)\}$", text)
            if named:
                text, anchor = named.group(1), named.group(2)
            else:
                anchor = re.sub(r"[^a-z0-9]+", "-", text.lower()).strip("-")
            if level == 2 and contents:
                out.append("<ul>" + "".join(f'<li><a href="#{n}">{html.escape(t)}</a></li>' for n, t in contents)
                           + "</ul>")
                contents = []
            if level == 1:
                title = text
            out.append(f'<h{level} id="{anchor}">{inline(text)}</h{level}>')
        elif bullet or number:
            flush_paragraph()
            kind = "ul" if bullet else "ol"
            if list_kind != kind:
                close_list()
                out.append(f"<{kind}>")
                list_kind = kind
            out.append("<li>" + inline((bullet or number).group(1)) + "</li>")
        elif not line:
            flush_paragraph()
            close_list()
        else:
            close_list()
            paragraph.append(line.strip())
    flush_paragraph()
    close_list()
    lang = "en" if "_gb" in sys.argv[1] else "fr"
    style = ("body{font-family:sans-serif;max-width:46em;margin:2em auto;padding:0 1em;line-height:1.5;"
             "color:#222;background:#fbf7ef}h1,h2,h3{color:#5a3a1a}code{background:#eee;padding:0 .2em}")
    return (f'<!DOCTYPE html>\n<html lang="{lang}">\n<head>\n<meta charset="utf-8">\n'
            f"<title>{html.escape(title)}</title>\n<style>{style}</style>\n</head>\n<body>\n"
            + "\n".join(out) + "\n</body>\n</html>\n")


def main():
    if len(sys.argv) != 3:
        sys.stderr.write("usage: make_help.py SOURCE.md OUTPUT.html\n")
        return 2
    with open(sys.argv[1], encoding="utf-8") as f:
        page = convert(f.read())
    temporary = sys.argv[2] + ".tmp"
    with open(temporary, "w", encoding="utf-8") as f:
        f.write(page)
    import os
    os.replace(temporary, sys.argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main())
