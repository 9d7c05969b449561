#!/usr/bin/env python3
"""readme_commands_test.py WORK: the README check on a README of its own, in a small repository that builds
nothing: a command that uses a build it does not make fails as on a fresh clone, though an earlier command made
it; one that makes it passes; forms, the test command (under another command too), the workflows and commands of
its table and the long benchmarks are not run; a command that writes a file git does not ignore fails; the check
says which command failed."""
import os
import shutil
import subprocess
import sys

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "readme_commands.py")

FILES = {
    "README.md": """# A project

## The two commands

```sh
bash tools/build.sh   # the build command
bash tools/run-tests.sh
```

## Using it

```sh
cmake --preset a && cmake --build --preset a
bash tools/read-a.sh
```

Then `bash tools/read-a.sh` again, on its own, `cmake --workflow --preset b` and `tools/c.sh` as the test command
runs them, `tools/busy.sh bash tools/run-tests.sh`, `playground LEVEL --out FILE`, and `bash tools/benchmark.sh`
(`bash tools/benchmark.sh --smoke` for short).
""",
    "tools/build.sh": "mkdir -p build/plugins && touch build/plugins/made\n",
    "tools/run-tests.sh": 'workflows=(\n  "b | | preset b"\n  "c | b | tools/c.sh"\n)\n',
    "tools/c.sh": "echo 'ran a step of the test command'; exit 1\n",
    "tools/busy.sh": "echo 'ran the test command'; exit 1\n",
    "tools/read-a.sh": "test -f build/a/CMakeCache.txt\n",
    "tools/benchmark.sh": "[ \"${1:-}\" = --smoke ] || { echo 'ran the long form'; exit 1; }\n",
    "CMakeLists.txt": "cmake_minimum_required(VERSION 3.25)\nproject(fixture LANGUAGES NONE)\n",
    "CMakePresets.json": """{"version": 6,
 "configurePresets": [{"name": "base", "hidden": true, "generator": "Ninja"},
                      {"name": "a", "inherits": "base", "binaryDir": "${sourceDir}/build/a"},
                      {"name": "b", "inherits": "base", "binaryDir": "${sourceDir}/build/b"}],
 "buildPresets": [{"name": "a", "configurePreset": "a"}],
 "workflowPresets": [{"name": "b", "steps": [{"type": "configure", "name": "b"}]}]}
""",
    ".gitignore": "/build/\n",
}


def make_repository(folder, files):
    shutil.rmtree(folder, ignore_errors=True)
    for name, text in files.items():
        path = os.path.join(folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as out:
            out.write(text)
    quiet = {"cwd": folder, "check": True, "stdout": subprocess.DEVNULL}
    subprocess.run(["git", "init", "-q"], **quiet)
    subprocess.run(["git", "add", "-A"], **quiet)
    subprocess.run(["git", "-c", "user.name=t", "-c", "user.email=t@localhost", "commit", "-qm", "fixture"], **quiet)


def check(folder, work):
    done = subprocess.run([sys.executable, CHECK, folder, work], capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


def expect(condition, what, output):
    if not condition:
        print(f"FAIL: {what}\n{output}")
        sys.exit(1)


def main():
    work = os.path.abspath(sys.argv[1])
    repository = os.path.join(work, "fixture")

    make_repository(repository, FILES)
    status, output = check(repository, os.path.join(work, "check"))
    expect(status == 1, "the check fails", output)
    expect("passed in" in output and "README.md:13 (Using it): cmake --preset a" in output,
           "the block that builds what it uses passes", output)
    expect("FAILED in" in output and "(Using it): bash tools/read-a.sh: exit 1 on a clean clone" in output,
           "the inline command that uses a build it does not make fails, though the block before made it", output)
    for line in ("not run: README.md:7 (The two commands): bash tools/run-tests.sh",
                 "cmake --workflow --preset b: a step of the test command",
                 "tools/c.sh: a step of the test command",
                 "tools/busy.sh bash tools/run-tests.sh: the test command itself",
                 "playground LEVEL --out FILE: a form with placeholders",
                 "bash tools/benchmark.sh: takes minutes; its short form `bash tools/benchmark.sh --smoke` runs"):
        expect(line in output, f"the check says: {line}", output)
    for line in ("ran the long form", "ran a step of the test command", "ran the test command"):
        expect(line not in output, f"not run: {line}", output)

    fixed = dict(FILES, **{"README.md": FILES["README.md"].replace("Then `bash tools/read-a.sh` again, on its own, ", "Then ")})
    fixed["tools/build.sh"] += "touch stray.txt\n"
    make_repository(repository, fixed)
    status, output = check(repository, os.path.join(work, "check"))
    expect(status == 1 and "bash tools/build.sh   # the build command: wrote files git does not ignore: stray.txt"
           in output, "a command that leaves a file git does not ignore fails", output)

    fixed["tools/build.sh"] = FILES["tools/build.sh"]
    make_repository(repository, fixed)
    status, output = check(repository, os.path.join(work, "check"))
    expect(status == 0 and "every command README.md shows works on a clean clone (3 run, 6 not run)" in output,
           "with the inline command gone, every command passes", output)
    shutil.rmtree(work, ignore_errors=True)
    print("the README check catches a command that needs a build it does not make, and one that leaves a file")
    return 0


sys.exit(main())
