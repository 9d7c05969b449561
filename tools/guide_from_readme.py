#!/usr/bin/env python3
"""guide_from_readme.py TEMPLATE README VERSION MOVEMENTS OUT.html: the game makers' guide as one HTML page.

The template is Markdown; "{{VERSION}}" becomes the version and a line "{{README: heading}}" the README's section
under that heading (up to the next heading of the same or a higher level). MOVEMENTS, comma-separated, are the
movements of the release, each with its page, its folder's README.md beside the README, which starts with its title
and its summary in bold: a line "{{each movement}}" is the page of each, one heading level down, so the guide's
parameter tables are the movements' own; a line "{{movement list}}" lists them, each with its file and summary;
"{{plugin files}}" names their files and "{{first plugin file}}" the first of them. Only the Markdown the READMEs
use is understood: headings, paragraphs, lists, tables, code.
"""
import html
import os
import re
import sys


def section(readme_lines, title):
    for start, line in enumerate(readme_lines):
        match = re.match(r"(#+) (.*)", line)
        if match and match.group(2).strip() == title:
            level = len(match.group(1))
            end = start + 1
            while end < len(readme_lines):
                other = re.match(r"(#+) ", readme_lines[end])
                if other and len(other.group(1)) <= level:
                    break
                end += 1
            return readme_lines[start:end]
    sys.exit(f"guide_from_readme.py: README.md has no section \"{title}\"")


def page_lines(readme_path, movement):
    path = os.path.join(os.path.dirname(os.path.abspath(readme_path)), movement.lower(), "README.md")
    if not os.path.exists(path):
        sys.exit(f"guide_from_readme.py: {movement} has no page of its own ({path})")
    return open(path, encoding="utf-8").read().splitlines()


def movement_page(readme_path, movement):
    """The movement's page, its headings one level down, as a section of the guide."""
    return [("#" + line if re.match(r"#+ ", line) else line) for line in page_lines(readme_path, movement)]


def summary(readme_path, movement):
    """What the movement is, in one sentence: its page's bold paragraph under the title, from a small letter."""
    lines = page_lines(readme_path, movement)
    match = len(lines) > 2 and lines[0] == f"# The {movement}" and not lines[1] and re.fullmatch(r"\*\*(.+)\*\*", lines[2])
    if not match:
        sys.exit(f"guide_from_readme.py: {movement.lower()}/README.md must start with \"# The {movement}\", an empty "
                 "line and its summary in bold")
    text = match.group(1)
    return text[0].lower() + text[1:]


def inline(text):
    parts = re.split(r"(`[^`]*`)", text)
    out = []
    for part in parts:
        if part.startswith("`") and part.endswith("`") and len(part) > 1:
            out.append("<code>" + html.escape(part[1:-1]) + "</code>")
        else:
            escaped = html.escape(part, quote=False)
            out.append(re.sub(r"\*\*(.+?)\*\*", r"<strong>\1</strong>", escaped))
    return "".join(out)


def render(lines):
    out, paragraph, items, i = [], [], [], 0

    def flush():
        if paragraph:
            out.append("<p>" + inline(" ".join(paragraph)) + "</p>")
            paragraph.clear()
        if items:
            out.append("<ul>" + "".join("<li>" + inline(item) + "</li>" for item in items) + "</ul>")
            items.clear()

    while i < len(lines):
        line = lines[i].rstrip("\n")
        heading = re.match(r"(#+) (.*)", line)
        if heading:
            flush()
            level = min(len(heading.group(1)), 6)
            out.append(f"<h{level}>{inline(heading.group(2))}</h{level}>")
        elif line.startswith("```"):
            flush()
            block = []
            i += 1
            while i < len(lines) and not lines[i].startswith("```"):
                block.append(lines[i].rstrip("\n"))
                i += 1
            out.append("<pre>" + html.escape("\n".join(block)) + "</pre>")
        elif line.startswith("|"):
            flush()
            rows = []
            while i < len(lines) and lines[i].startswith("|"):
                cells = [cell.strip() for cell in lines[i].strip().strip("|").split("|")]
                if not all(re.fullmatch(r":?-+:?", cell) for cell in cells):
                    rows.append(cells)
                i += 1
            i -= 1
            head, body = rows[0], rows[1:]
            out.append("<table><tr>" + "".join(f"<th>{inline(c)}</th>" for c in head) + "</tr>" +
                       "".join("<tr>" + "".join(f"<td>{inline(c)}</td>" for c in row) + "</tr>" for row in body) +
                       "</table>")
        elif line.startswith("- "):
            if paragraph:
                flush()
            items.append(line[2:])
        elif line.startswith("  ") and items and line.strip():
            items[-1] += " " + line.strip()
        elif not line.strip():
            flush()
        elif line.startswith("!["):
            flush()
        else:
            if items:
                flush()
            paragraph.append(line.strip())
        i += 1
    flush()
    return "\n".join(out)


def main():
    template_path, readme_path, version, movement_list, output = sys.argv[1:6]
    movements = movement_list.split(",")
    readme = open(readme_path, encoding="utf-8").read().splitlines()
    template = open(template_path, encoding="utf-8").read().replace("{{VERSION}}", version)
    template = template.replace("{{plugin files}}", ", ".join(f"`{movement}.mvx`" for movement in movements))
    template = template.replace("{{first plugin file}}", f"{movements[0]}.mvx")
    lines = []
    for line in template.splitlines():
        match = re.fullmatch(r"\{\{README: (.*)\}\}", line.strip())
        if match:
            lines.extend(section(readme, match.group(1)))
        elif line.strip() == "{{movement list}}":
            lines.extend(f"- **{movement}** (`{movement}.mvx`): {summary(readme_path, movement)}" for movement in movements)
        elif line.strip() == "{{each movement}}":
            for movement in movements:
                lines.extend(movement_page(readme_path, movement))
                lines.append("")
        else:
            lines.append(line)
    title = re.sub(r"^#+ ", "", lines[0])
    page = ("<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
            f"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>{html.escape(title)}</title>"
            "<style>body{font:16px/1.5 system-ui,sans-serif;max-width:60em;margin:2em auto;padding:0 1em;color:#222}"
            "table{border-collapse:collapse;margin:1em 0}th,td{border:1px solid #bbb;padding:.3em .5em;"
            "vertical-align:top;text-align:left}th{background:#eee}code,pre{background:#f3f3f3;font-size:90%}"
            "pre{padding:.5em;overflow-x:auto}</style></head><body>\n" + render(lines) + "\n</body></html>\n")
    with open(output, "w", encoding="utf-8", newline="\r\n") as out:
        out.write(page)


main()
