#!/usr/bin/env python3
"""readme_commands.py REPO WORK [--list]: every command README.md shows, run as written in a clean copy of the
repository under WORK, as a reader on a fresh clone would run it.

A command is a line of a ```sh block, or an inline `code` span that starts like one (bash, cmake, xdg-open, a script
in tools/, a program under build/ with its arguments). The first block's first command is the build command; it runs
first, and each later block, and each inline command on its own, runs after it with only the builds it makes
itself: before each, every build but the build command's is put aside, and a `cmake` of this check's own brings a
build back when a command names it (its preset, `--build DIR` or `--install DIR`), so that a command which needs a
build it does not make fails as it would on a fresh clone. Not run, and said so: the test command itself, alone or
under another command, and its own steps (the workflows and commands of the table in tools/run-tests.sh), forms
with placeholders (`playground LEVEL ...`, `<preset>`, `[--out FILE]`), and the benchmarks that take minutes,
whose `--smoke` form the README shows and which runs instead. `xdg-open` is a stand-in that checks the file it is given. A command may write into docs/ and
what git ignores, nothing else. --list prints what would be run and exits.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import time

COMMAND_WORDS = {"bash", "cmake", "ctest", "xdg-open", "node", "npm", "python3", "time", "playground",
                 "playground.exe"}
# Commands that take minutes, and the form of each that goes through everything quickly.
LONG = {"bash tools/benchmark.sh": "bash tools/benchmark.sh --smoke",
        "bash tools/benchmark-page.sh": "bash tools/benchmark-page.sh --smoke"}
TEST_COMMAND = "tools/run-tests.sh"
# A hang guard, not a bar: the longest command takes minutes on two busy cores, and one that waits for ever
# should fail the check within the time CI gives the whole test command.
RECIPE_SECONDS = 1800


def is_command(span):
    words = span.split()
    if not words:
        return False
    first = words[0]
    if first in COMMAND_WORDS:
        return len(words) > 1
    if re.fullmatch(r"(tools|build)/\S+", first):
        name = os.path.basename(first)
        return name.endswith(".sh") or ("." not in name and len(words) > 1)
    return False


def is_form(span):
    return bool(re.search(r"[<>\[\]]", span) or re.search(r"\b[A-Z][A-Z0-9_]+\b", span))


class Recipe:
    def __init__(self, text, line, section, block):
        self.text, self.line, self.section, self.block = text, line, section, block

    def title(self):
        first = self.text.strip().splitlines()[0]
        more = " ..." if len(self.text.strip().splitlines()) > 1 else ""
        return f"README.md:{self.line} ({self.section}): {first}{more}"


def readme_recipes(readme):
    """The blocks and inline commands in the README's order, and what is not run, with why."""
    recipes, skipped, seen = [], [], set()
    section, fence, block, block_line, paragraph, paragraph_line = "", None, [], 0, [], 0

    def spans_of(lines, line):
        for span in re.findall(r"`([^`]+)`", " ".join(lines)):
            span = " ".join(span.split())
            if is_command(span) and span not in seen:
                seen.add(span)
                recipes.append(Recipe(span, line, section, False))

    for number, text in enumerate(readme.splitlines() + [""], 1):
        if fence is not None:
            if text.startswith("```"):
                if fence == "sh":
                    recipes.append(Recipe("\n".join(block), block_line, section, True))
                fence = None
            else:
                block.append(text)
            continue
        heading = re.match(r"#+ (.*)", text)
        if text.startswith("```") or heading or not text.strip():
            spans_of(paragraph, paragraph_line)
            paragraph = []
            if text.startswith("```"):
                fence, block, block_line = text[3:].strip(), [], number + 1
            if heading:
                section = heading.group(1)
            continue
        if not paragraph:
            paragraph_line = number
        paragraph.append(text)

    run, (step_presets, step_commands) = [], test_command_steps()
    for recipe in recipes:
        if recipe.block:
            kept = []
            for offset, line in enumerate(recipe.text.splitlines()):
                if runs_test_command(strip_comment(line)):
                    skipped.append((Recipe(line, recipe.line + offset, recipe.section, True),
                                    "the test command itself, which runs this check"))
                else:
                    kept.append(line)
            recipe.text = "\n".join(kept)
            if strip_comment(recipe.text):
                run.append(recipe)
            continue
        command = recipe.text
        if runs_test_command(command):
            skipped.append((recipe, "the test command itself, which runs this check"))
        elif (re.fullmatch(r"cmake --workflow --preset (\S+)", command) and command.split()[-1] in step_presets
              or re.sub(r"^bash ", "", command) in step_commands):
            skipped.append((recipe, "a step of the test command (tools/run-tests.sh)"))
        elif is_form(command):
            skipped.append((recipe, "a form with placeholders"))
        elif command in LONG:
            short = LONG[command]
            if short not in seen:
                raise SystemExit(f"{recipe.title()} takes minutes: README.md must show its short form, `{short}`, "
                                 "which the test command runs instead")
            skipped.append((recipe, f"takes minutes; its short form `{short}` runs"))
        else:
            run.append(recipe)
    return run, skipped


def strip_comment(text):
    return "\n".join(line.split(" #")[0].strip() for line in text.splitlines() if not line.strip().startswith("#")).strip()


def runs_test_command(command):
    return any(re.sub(r"^\./", "", word) == TEST_COMMAND for word in command.split())


def test_command_steps():
    """The presets whose workflows the test command runs, and the commands it runs: its table of workflows, one
    line each, "name | needs | preset NAME" or "name | needs | COMMAND"."""
    text = open(TEST_COMMAND, encoding="utf-8").read()
    presets, commands = set(), set()
    for what in re.findall(r'^\s*"[^"|]*\|[^"|]*\|\s*([^"]*?)\s*"', text, flags=re.M):
        if what.startswith("preset "):
            presets.add(what.split()[1])
        else:
            commands.add(re.sub(r"^bash ", "", what))
            presets.update(re.findall(r"^cmake --workflow --preset (\S+)$", what))
    return presets, commands


def clean_copy(repo, target):
    """What a clone holds: the tracked files and those git would add, as they are now; a repository of its own."""
    listing = subprocess.run(["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard"], cwd=repo,
                             capture_output=True)
    if listing.returncode != 0:
        sys.exit(f"{repo} is no git checkout, so what a clone of it holds is unknown: {listing.stderr.decode()}")
    listed = listing.stdout.decode().split("\0")
    for name in sorted(set(filter(None, listed))):
        source = os.path.join(repo, name)
        if os.path.isfile(source) and not os.path.islink(source):
            os.makedirs(os.path.dirname(os.path.join(target, name)), exist_ok=True)
            shutil.copy2(source, os.path.join(target, name))
    quiet = {"cwd": target, "check": True, "stdout": subprocess.DEVNULL}
    subprocess.run(["git", "init", "-q"], **quiet)
    subprocess.run(["git", "add", "-A"], **quiet)
    subprocess.run(["git", "-c", "user.name=readme check", "-c", "user.email=check@localhost", "commit", "-qm",
                    "the copy under check"], **quiet)


def write_stand_ins(bin_dir, real_cmake):
    os.makedirs(bin_dir, exist_ok=True)
    cmake = os.path.join(bin_dir, "cmake")
    with open(cmake, "w", encoding="utf-8") as out:
        out.write(f"#!/bin/sh\nexec {sys.executable} {os.path.abspath(__file__)} --cmake {real_cmake} \"$@\"\n")
    opener = os.path.join(bin_dir, "xdg-open")
    with open(opener, "w", encoding="utf-8") as out:
        out.write(f"#!/bin/sh\nexec {sys.executable} {os.path.abspath(__file__)} --open \"$@\"\n")
    for path in (cmake, opener):
        os.chmod(path, 0o755)


def binary_dir(presets, name, repo):
    configure = {preset["name"]: preset for preset in presets["configurePresets"]}
    preset = configure.get(name)
    while preset and "binaryDir" not in preset:
        parents = preset.get("inherits", [])
        preset = configure.get(parents if isinstance(parents, str) else (parents or [None])[0])
    if not preset:
        return None
    return preset["binaryDir"].replace("${sourceDir}", repo)


def named_builds(args, repo):
    """The build folders a cmake command line names."""
    presets = json.load(open(os.path.join(repo, "CMakePresets.json"), encoding="utf-8"))

    def value(option):
        for i, arg in enumerate(args):
            if arg == option and i + 1 < len(args):
                return args[i + 1]
            if arg.startswith(option + "="):
                return arg.split("=", 1)[1]
        return None

    preset = value("--preset")
    if "--workflow" in args:
        workflows = {w["name"]: w for w in presets.get("workflowPresets", [])}
        steps = workflows.get(preset, {}).get("steps", [])
        return [binary_dir(presets, step["name"], repo) for step in steps if step["type"] == "configure"]
    if "--build" in args:
        if preset:
            builds = {b["name"]: b for b in presets.get("buildPresets", [])}
            return [binary_dir(presets, builds.get(preset, {}).get("configurePreset"), repo)]
        return [os.path.abspath(value("--build"))]
    if "--install" in args:
        return [os.path.abspath(value("--install"))]
    if preset:
        return [os.path.abspath(value("-B")) if value("-B") else binary_dir(presets, preset, repo)]
    return []


def cmake_stand_in(real_cmake, args):
    """Brings back a build put aside when the command names it, then runs cmake."""
    repo, aside = os.environ["README_CHECK_REPO"], os.environ["README_CHECK_ASIDE"]
    for folder in filter(None, named_builds(args, repo)):
        relative = os.path.relpath(folder, os.path.join(repo, "build"))
        if relative.startswith("..") or os.sep in relative:
            continue
        kept = os.path.join(aside, relative)
        if os.path.isdir(kept) and not os.path.exists(folder):
            os.rename(kept, folder)
    os.execv(real_cmake, [real_cmake] + args)


def open_stand_in(args):
    if len(args) != 1 or not os.path.isfile(args[0]) or os.path.getsize(args[0]) == 0:
        sys.exit(f"xdg-open: {' '.join(args)} is no file to open")
    head = open(args[0], "rb").read(4096).lower()
    if args[0].endswith(".html") and b"<html" not in head and b"<!doctype html" not in head:
        sys.exit(f"xdg-open: {args[0]} is no HTML page")
    print(f"xdg-open: would open {args[0]} ({os.path.getsize(args[0])} bytes)")


def put_builds_aside(repo, aside, keep):
    build = os.path.join(repo, "build")
    for name in os.listdir(build) if os.path.isdir(build) else []:
        if name not in keep:
            os.rename(os.path.join(build, name), os.path.join(aside, name))


def builds_present(repo):
    build = os.path.join(repo, "build")
    return set(os.listdir(build)) if os.path.isdir(build) else set()


def written_outside_docs(repo):
    status = subprocess.run(["git", "status", "--porcelain", "--untracked-files=all"], cwd=repo, check=True,
                            capture_output=True, text=True).stdout.splitlines()
    return [line[3:] for line in status if not line[3:].startswith("docs/")]


def run(recipe, repo, environment, log_path):
    start = time.monotonic()
    with open(log_path, "w", encoding="utf-8") as log:
        log.write(f"$ {recipe.text}\n")
        log.flush()
        try:
            done = subprocess.run(["bash", "-euo", "pipefail", "-c", recipe.text], cwd=repo, env=environment,
                                  stdout=log, stderr=subprocess.STDOUT, timeout=RECIPE_SECONDS)
            status = done.returncode
        except subprocess.TimeoutExpired:
            status = f"no end after {RECIPE_SECONDS} s"
    return status, time.monotonic() - start


def main():
    if sys.argv[1:2] == ["--cmake"]:
        return cmake_stand_in(sys.argv[2], sys.argv[3:])
    if sys.argv[1:2] == ["--open"]:
        return open_stand_in(sys.argv[2:])
    repo, work = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    os.chdir(repo)
    recipes, skipped = readme_recipes(open("README.md", encoding="utf-8").read())
    if not recipes or not recipes[0].block:
        sys.exit("README.md shows no build command: its first ```sh block")
    for recipe, why in skipped:
        print(f"not run: {recipe.title()}: {why}")
    if sys.argv[3:4] == ["--list"]:
        for recipe in recipes:
            print(f"runs: {recipe.title()}")
        return 0

    shutil.rmtree(work, ignore_errors=True)
    copy, aside, logs = (os.path.join(work, name) for name in ("repository", "aside", "logs"))
    for folder in (aside, logs):
        os.makedirs(folder)
    clean_copy(repo, copy)
    real_cmake = shutil.which("cmake")
    write_stand_ins(os.path.join(work, "bin"), real_cmake)
    environment = dict(os.environ, PATH=os.path.join(work, "bin") + os.pathsep + os.environ["PATH"],
                       README_CHECK_REPO=copy, README_CHECK_ASIDE=aside)

    failures, kept = [], set()
    for index, recipe in enumerate(recipes):
        first = index == 0
        if not first:
            put_builds_aside(copy, aside, kept)
        log_path = os.path.join(logs, f"{index:02d}.log")
        status, seconds = run(recipe, copy, environment, log_path)
        if first:
            kept = builds_present(copy)
        strays = written_outside_docs(copy)
        verdict = "passed" if status == 0 and not strays else "FAILED"
        print(f"{verdict} in {seconds:.0f} s: {recipe.title()}")
        if status != 0:
            tail = open(log_path, encoding="utf-8", errors="replace").read().splitlines()[-30:]
            failures.append(f"{recipe.title()}: exit {status} on a clean clone; its last lines ({log_path}):\n  " +
                            "\n  ".join(tail))
        elif strays:
            failures.append(f"{recipe.title()}: wrote files git does not ignore: {', '.join(strays)}")
        subprocess.run(["git", "checkout", "-q", "--", "."], cwd=copy, check=True)
        subprocess.run(["git", "clean", "-qfd"], cwd=copy, check=True)
        if first and status != 0:
            break
    for failure in failures:
        print(f"\n{failure}")
    if not failures:
        shutil.rmtree(work, ignore_errors=True)
        print(f"\nevery command README.md shows works on a clean clone ({len(recipes)} run, {len(skipped)} not run)")
    return 1 if failures else 0


sys.exit(main())
