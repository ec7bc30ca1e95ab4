#!/usr/bin/env python3
"""readme_examples.py README SOMATRIX - runs every `$ ...` session shown in README.md and compares what
each command prints with the lines shown under it.

A session is a fenced block with lines starting "$ ": each such line is a command, the lines after it (up
to the next command or the end of the block) what it prints. A shown line starting "somatrix:" or
"somatrix <command>:" is a message on standard error, every other one is standard output; each stream is
compared exactly, in order. A block's commands run one after another in one shell, in a scratch folder
of their own, with SOMATRIX first on the PATH as `somatrix`, so that `echo $?` shows the status of the
command before it. A file a `$ cat FILE` shows is written there from what the block shows, before the
block runs: the file the README's later commands read is the one it shows.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

MESSAGE = re.compile(r"^somatrix( [a-z]+)?: ")
CAT = re.compile(r"^cat ([A-Za-z0-9_.-]+)$")


class Command:
    def __init__(self, text, line):
        self.text = text
        self.line = line  # in README.md, for messages
        self.shown = []


def sessions(readme):
    """The commands of every fenced block that shows any, block by block."""
    blocks, block, inside = [], None, False
    with open(readme, encoding="utf-8") as file:
        for number, line in enumerate(file, 1):
            line = line.rstrip("\n")
            if line.startswith("```"):
                if inside and block:
                    blocks.append(block)
                inside, block = not inside, []
            elif inside and line.startswith("$ "):
                block.append(Command(line[2:], number))
            elif inside and block:
                block[-1].shown.append(line)
    return blocks


def script(commands, work):
    """One shell script running each command with its output and messages in files of their own."""
    lines = []
    for i, command in enumerate(commands):
        lines.append("{ %s\n} >%s/%d.out 2>%s/%d.err" % (command.text, work, i, work, i))
    return "\n".join(lines) + "\n"


def read(path):
    with open(path, encoding="utf-8") as file:
        return file.read().splitlines()


def run_session(commands, somatrix):
    faults = []
    with tempfile.TemporaryDirectory() as folder:
        tools = os.path.join(folder, "bin")
        work = os.path.join(folder, "output")
        os.mkdir(tools)
        os.mkdir(work)
        os.symlink(os.path.abspath(somatrix), os.path.join(tools, "somatrix"))
        for command in commands:
            shown_file = CAT.match(command.text)
            if shown_file and not os.path.exists(os.path.join(folder, shown_file.group(1))):
                with open(os.path.join(folder, shown_file.group(1)), "w", encoding="utf-8") as file:
                    file.write("".join(line + "\n" for line in command.shown))
        environment = dict(os.environ, PATH=tools + os.pathsep + os.environ.get("PATH", ""), LC_ALL="C.UTF-8")
        subprocess.run(["bash", "-c", script(commands, work)], cwd=folder, env=environment, check=False)
        for i, command in enumerate(commands):
            expected_out = [line for line in command.shown if not MESSAGE.match(line)]
            expected_err = [line for line in command.shown if MESSAGE.match(line)]
            for stream, expected in (("out", expected_out), ("err", expected_err)):
                printed = read(os.path.join(work, "%d.%s" % (i, stream)))
                if printed != expected:
                    faults.append((command, stream, expected, printed))
    return faults


def report(readme, command, stream, expected, printed):
    name = "standard output" if stream == "out" else "standard error"
    print("%s:%d: $ %s" % (os.path.basename(readme), command.line, command.text))
    print("  %s differs from the README's:" % name)
    for number in range(max(len(expected), len(printed))):
        shown = expected[number] if number < len(expected) else "(no line)"
        got = printed[number] if number < len(printed) else "(no line)"
        if shown != got:
            print("  line %d shown:   %s\n  line %d printed: %s" % (number + 1, shown, number + 1, got))


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: readme_examples.py README SOMATRIX")
    readme, somatrix = sys.argv[1], sys.argv[2]
    if shutil.which("bash") is None:
        sys.exit("readme_examples.py: bash is needed to run the README's commands")
    blocks = sessions(readme)
    commands = sum(len(block) for block in blocks)
    somatrix_commands = sum(1 for block in blocks for c in block if re.search(r"\bsomatrix\b", c.text))
    if somatrix_commands == 0:
        sys.exit("readme_examples.py: %s shows no `$ somatrix ...` command" % readme)
    faults = []
    for block in blocks:
        faults += run_session(block, somatrix)
    for fault in faults:
        report(readme, *fault)
    print("%d commands in %d sessions of %s, %d of them somatrix; %d printed otherwise than shown"
          % (commands, len(blocks), os.path.basename(readme), somatrix_commands, len(faults)))
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
