#!/usr/bin/env python3
"""readme_lists.py REPO "NAME...": what the README and the game makers' guide say of the movements holds for the list
of movements (cmake/movements.cmake, given as NAME...). Each movement's page (<folder>/README.md) starts with
"# The <Name>", an empty line and its summary in bold, which the guide's generated list takes; each line of the
README's list of movements names a movement of the list, links its page and gives that page's summary; and neither
the README nor the guide's template counts the movements in words, as a count goes stale when a movement comes or
goes. The guide itself is generated from the list, and the release's check holds it to the zip.
"""
import os
import re
import sys

COUNTED = re.compile(r"\b(one|two|three|four|five|six|seven|eight|nine|ten|all \d+)\s+(?:\w+\s+)?"
                     r"(movements|plug-ins|plugins|`?\.mvx`? files|mvx files)\b", re.IGNORECASE)


def page_summary(repo, movement, problems):
    path = os.path.join(repo, movement.lower(), "README.md")
    if not os.path.isfile(path):
        problems.append(f"{movement} lacks its page: {movement.lower()}/README.md")
        return None
    lines = open(path, encoding="utf-8").read().splitlines()
    match = len(lines) > 2 and lines[0] == f"# The {movement}" and not lines[1] and re.fullmatch(r"\*\*(.+)\*\*", lines[2])
    if not match:
        problems.append(f"{movement.lower()}/README.md must start with \"# The {movement}\", an empty line and its "
                        "summary in bold, on one line")
        return None
    return match.group(1)[0].lower() + match.group(1)[1:]


def movement_list(readme):
    """The items of the README's list under "## The movements", each joined onto one line."""
    lines = readme.splitlines()
    start = lines.index("## The movements")
    items = []
    for line in lines[start + 1:]:
        if line.startswith("#"):
            break
        if line.startswith("- "):
            items.append(line[2:])
        elif line.startswith("  ") and items:
            items[-1] += " " + line.strip()
    return items


def main():
    repo, movements = sys.argv[1], sys.argv[2].split()
    problems = []
    summaries = {movement: page_summary(repo, movement, problems) for movement in movements}
    readme = open(os.path.join(repo, "README.md"), encoding="utf-8").read()
    items = movement_list(readme)
    if not items:
        problems.append("README.md has no list under \"## The movements\"")
    for item in items:
        match = re.fullmatch(r"\[The (\w+)\]\((\w+)/README\.md\): (.+)", item)
        if not match:
            problems.append(f"README.md's list of movements: \"{item}\" is not \"[The Name](name/README.md): summary\"")
            continue
        name, folder, summary = match.groups()
        if name not in movements:
            problems.append(f"README.md's list of movements names {name}, which cmake/movements.cmake does not hold: "
                            "take its line out")
        elif folder != name.lower():
            problems.append(f"README.md's list of movements links {name} to {folder}/README.md, not its own page")
        elif summaries[name] and summary != summaries[name]:
            problems.append(f"README.md's list of movements sums {name} up as \"{summary}\"; its page says "
                            f"\"{summaries[name]}\"")
    for path in ("README.md", "release/guide-for-game-makers.md"):
        text = open(os.path.join(repo, path), encoding="utf-8").read()
        for found in COUNTED.finditer(text):
            number = text.count("\n", 0, found.start()) + 1
            words = " ".join(found.group(0).split())
            problems.append(f"{path}:{number}: \"{words}\" counts the movements, which the list decides")
    for problem in problems:
        print(problem)
    if not problems:
        print(f"README.md's {len(items)} movements and the guide's template hold for the list: {' '.join(movements)}")
    return 1 if problems else 0


sys.exit(main())
