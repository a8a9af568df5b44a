"""Every outside program that a script or a test of the project starts is installed by
scripts/install-deps.

The check reads the project's shell scripts (by their first line), its Python tools and tests, the
C++ sources of the tests and the commands CTest runs, and lists every program they start by name.
Each must be found on this machine, and the Debian package that owns it must be one that
install-deps installs, or a package those need, or one that every Debian system has (essential).
So a new call of a program that only some machines happen to have fails here, not on a fresh one.
"""
import os
import re
import shlex
import shutil
import subprocess
import unittest

ROOT = os.environ.get("LANEHOLD_SOURCE_DIR",
                      os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
SKIPPED_FOLDERS = {".git", "build", "resources", "node_modules"}

# Words in the position of a command that start no program.
SHELL_WORDS = {
    "if", "then", "else", "elif", "fi", "for", "in", "do", "done", "while", "until", "case", "esac",
    "function", "select", "time", "!", "{", "}", "[[", "]]", "((", "))",
    ".", ":", "[", "alias", "break", "builtin", "cd", "command", "continue", "declare", "echo", "eval",
    "exec", "exit", "export", "false", "getopts", "hash", "local", "printf", "pwd", "read", "readonly",
    "return", "set", "shift", "source", "test", "trap", "true", "type", "ulimit", "umask", "unset",
    "wait", "mapfile", "let", "shopt", "kill",
}
# Words after which the next word is the program that runs (`exec prog`, `timeout 5 prog`).
PREFIX_WORDS = {"exec", "command", "time", "!", "env", "nohup"}
# A program started by its path in the system's folders (not one of the project's own).
SYSTEM_PATH = re.compile(r"^/(usr/)?(s?bin|libexec)/[\w./+-]+$")
CONTROL_TOKENS = {";", "|", "&&", "||", "&", "(", ")", "\n", "$(", "`", "{", "}", "then", "do", "else",
                  "elif", "if", "while", "until", "!", "|&"}


def project_files():
    for base, folders, files in os.walk(ROOT):
        folders[:] = [f for f in folders if f not in SKIPPED_FOLDERS and not f.startswith("build")]
        for name in files:
            yield os.path.join(base, name)


def is_shell_script(path):
    try:
        with open(path, "rb") as f:
            first = f.readline()
    except OSError:
        return False
    return first.startswith(b"#!") and (b"bash" in first or first.rstrip().endswith(b"/sh"))


def without_here_documents(text):
    """The script with the bodies of its here-documents (`<<EOF` ... `EOF`) left out: they are the
    input of a command, not commands."""
    lines, kept, ending = text.split("\n"), [], None
    for line in lines:
        if ending is not None:
            if line.strip() == ending:
                ending = None
            continue
        kept.append(line)
        match = re.search(r"<<-?\s*(['\"]?)([A-Za-z_]\w*)\1", line)
        if match:
            ending = match.group(2)
    return "\n".join(kept)


def shell_tokens(text):
    """Splits a shell script into words and control operators; a command substitution opens with
    "$(" and a quoted string keeps the substitutions inside it."""
    text = without_here_documents(text)
    tokens, word, i, quote = [], "", 0, None
    depth = []  # the quote each open "$(" was inside

    def flush():
        nonlocal word
        if word:
            tokens.append(word)
            word = ""

    while i < len(text):
        c = text[i]
        if quote == "'":
            if c == "'":
                quote = None
            word += c
            i += 1
            continue
        if c == "\\" and i + 1 < len(text):
            if text[i + 1] == "\n":
                i += 2
                continue
            word += text[i:i + 2]
            i += 2
            continue
        if text.startswith("$((", i):  # arithmetic: a part of the word
            end = text.find("))", i)
            end = len(text) if end < 0 else end + 2
            word += text[i:end]
            i = end
            continue
        if text.startswith("$(", i):
            flush()
            tokens.append("$(")
            depth.append(quote)
            quote = None
            i += 2
            continue
        if quote == '"':
            if c == '"':
                quote = None
            word += c
            i += 1
            continue
        if c in "'\"":
            quote = c
            word += c
            i += 1
            continue
        if c == "#" and not word:
            while i < len(text) and text[i] != "\n":
                i += 1
            continue
        if c == ")" and depth:
            flush()
            tokens.append(")")
            quote = depth.pop()
            i += 1
            continue
        for op in ("&&", "||", "|&", ";;", ";", "|", "&", "(", ")", "\n"):
            if text.startswith(op, i):
                flush()
                tokens.append(op)
                i += len(op)
                break
        else:
            if c in " \t":
                flush()
            else:
                word += c
            i += 1
    flush()
    return tokens


def shell_programs(text):
    """Names of the programs a script starts by name (not by a path or a variable)."""
    functions = set(re.findall(r"^\s*(?:function\s+)?([A-Za-z_][\w-]*)\s*\(\)", text, re.M))
    programs = set()
    tokens = shell_tokens(text)
    at_command = True
    after_timeout = False
    in_array = 0
    for index, token in enumerate(tokens):
        if in_array:  # the words of `name=( ... )` are no commands
            in_array += {"(": 1, ")": -1}.get(token, 0)
            continue
        if token == "(" and index and tokens[index - 1].endswith("="):
            in_array = 1
            continue
        if token in CONTROL_TOKENS or token == ";;":
            at_command = True
            continue
        if not at_command:
            continue
        if re.match(r"^[A-Za-z_]\w*(\[[^]]*\])?\+?=", token):  # an assignment before the command
            continue
        if after_timeout and tokens[index - 1] in ("-k", "-s", "--kill-after", "--signal"):
            continue
        if after_timeout and (token.startswith("-") or re.match(r"^[\d.]+[smhd]?$", token) or token.startswith("$")
                              or token.startswith('"$')):
            continue
        after_timeout = False
        word = token.strip("\"'")
        if re.match(r"^\$\{?\w+\}?$", word):
            continue  # `$SUDO apt-get ...`: a variable that may be empty, then the program
        at_command = word in PREFIX_WORDS
        if word == "timeout":
            programs.add(word)
            at_command = after_timeout = True
            continue
        if word in PREFIX_WORDS or word in SHELL_WORDS or word in functions:
            continue
        if SYSTEM_PATH.match(word):
            programs.add(word)
            continue
        if not word or word[0] in "$-/.~" or "/" in word or word[0].isdigit() or re.search(r"[^\w.+-]", word):
            continue  # a path of the project, a variable, or no command at all
        programs.add(word)
    return programs


def python_programs(text):
    """Names of the programs started by subprocess with a literal first word."""
    found = re.findall(r"subprocess\.\w+\(\s*\[\s*[\"']((?:/usr)?/s?bin/[^\"']+|[^\"'/]+)[\"']", text)
    found += re.findall(r"shutil\.which\(\s*[\"']([^\"']+)[\"']", text)
    return set(found)


def cpp_programs(text):
    """Names of the programs started by the C++ tests with a literal first word."""
    found = re.findall(r"\b(?:execlp|execvp|popen|system)\(\s*\"([^\" /]+)", text)
    return set(found)


def ctest_programs(text):
    """Programs CTest starts by name: add_test(... COMMAND prog ...)."""
    found = re.findall(r"add_test\([^)]*?COMMAND\s+([^\s)$\"]+)", text, re.S)
    return {m for m in found if "/" not in m or SYSTEM_PATH.match(m)}


def started_programs():
    """program -> the project files that start it."""
    where = {}
    for path in project_files():
        rel = os.path.relpath(path, ROOT)
        if os.path.samefile(path, __file__):
            continue  # this check's own examples; it starts dpkg-query, which every Debian system has
        try:
            with open(path, encoding="utf-8") as f:
                text = f.read()
        except (UnicodeDecodeError, OSError):
            continue
        if is_shell_script(path):
            found = shell_programs(text)
        elif path.endswith(".py"):
            found = python_programs(text)
        elif path.endswith((".cpp", ".h")) and (rel.startswith("tests" + os.sep) or rel.startswith("bench" + os.sep)):
            found = cpp_programs(text)
        elif os.path.basename(path) == "CMakeLists.txt":
            found = ctest_programs(text)
        else:
            continue
        for program in found:
            where.setdefault(program, set()).add(rel)
    return where


def install_deps_packages():
    """The packages of the list in scripts/install-deps, as bash reads the array."""
    script = os.path.join(ROOT, "scripts", "install-deps")
    with open(script, encoding="utf-8") as f:
        text = f.read()
    block = re.search(r"^packages=\((.*?)^\)", text, re.S | re.M)
    if not block:
        raise AssertionError("scripts/install-deps has no packages=( ... ) list")
    words = []
    for line in block.group(1).splitlines():
        words += shlex.split(line, comments=True)
    return set(words)


def dpkg(*args):
    result = subprocess.run(["dpkg-query", *args], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    return result.stdout if result.returncode == 0 else ""


def owning_package(program_path):
    """The installed package that owns the file (found through symbolic links and the /bin, /usr/bin
    merge), or None."""
    candidates = [program_path, os.path.realpath(program_path)]
    for path in list(candidates):
        if path.startswith("/usr/"):
            candidates.append(path[4:])
        else:
            candidates.append("/usr" + path)
    for path in candidates:
        out = dpkg("-S", path)
        for line in out.splitlines():
            package, _, owned = line.partition(": ")
            if owned.strip() == path and "diversion" not in package:
                return package.split(",")[0].split(":")[0].strip()
    return None


def names_in(fields):
    """Package names of a Depends- or Provides-style field ("a (>= 1) | b, c:any")."""
    names = set()
    for clause in fields.split(","):
        for alternative in clause.split("|"):
            name = alternative.strip().split(" ")[0].split(":")[0]
            if name:
                names.add(name)
    return names


def installed_packages():
    """Every installed package -> (the names it depends on, the names it provides), read at once."""
    packages = {}
    out = dpkg("-W", "-f=${db:Status-Abbrev}\t${Package}\t${Depends}, ${Pre-Depends}\t${Provides}\n")
    for line in out.splitlines():
        status, package, depends, provides = (line.split("\t") + ["", "", ""])[:4]
        if status.startswith("ii"):
            packages[package] = (names_in(depends), names_in(provides))
    return packages


def closure(roots):
    """The packages `roots` bring in on this machine, through their dependencies."""
    packages = installed_packages()
    providers = {}
    for package, (_, provides) in packages.items():
        for name in provides:
            providers.setdefault(name, set()).add(package)
    seen, todo = set(), list(roots)
    while todo:
        package = todo.pop()
        if package in seen:
            continue
        seen.add(package)
        todo += [p for p in packages.get(package, (set(), set()))[0] if p not in seen]
        todo += [p for p in providers.get(package, ()) if p not in seen]
    return seen


def on_every_system(package):
    """Essential packages, and the required ones that even a minimal Debian installs."""
    essential, priority = (dpkg("-W", "-f=${Essential}\t${Priority}", package).strip().split("\t") + [""])[:2]
    return essential == "yes" or priority == "required"


class ScriptReading(unittest.TestCase):
    """The reader of scripts finds the programs a script starts and nothing else."""

    def test_shell_commands_in_every_position(self):
        script = '''#!/usr/bin/env bash
# oggenc in a comment is not a command
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
LANG=C cmake --preset default -j "$jobs"
helper() { rsvg-convert -h; }
helper
if ! dpkg-query -W "$p" | grep -q installed; then echo "fluidsynth missing"; fi
[ -x "$f" ] && exec build/app/lanehold --frames 1 || true
timeout -k 5 -s TERM "$seconds" xvfb-run -a ./local-tool 2>&1 | tail -n 3
for f in a b; do oggdec -Q "$f"; done
$SUDO apt-get update -q
"$fuzzer" -max_total_time=5 "$work"
/usr/bin/python3 - "$f" <<'PY'
import json
assert json
PY
'''
        self.assertEqual(shell_programs(script),
                         {"dirname", "nproc", "cmake", "rsvg-convert", "dpkg-query", "grep", "timeout", "xvfb-run",
                          "tail", "oggdec", "/usr/bin/python3", "apt-get"})

    def test_python_and_cmake_calls(self):
        self.assertEqual(python_programs('subprocess.run(["oggdec", "-Q"])\nsubprocess.run([os.path.join(T, "x")])'),
                         {"oggdec"})
        self.assertEqual(ctest_programs("add_test(NAME a COMMAND python3 x.py)\nadd_test(NAME b COMMAND ${T}/y)\n"
                                        "add_test(NAME c COMMAND /usr/bin/oggdec)"),
                         {"python3", "/usr/bin/oggdec"})

    def test_install_deps_list_is_read_as_bash_reads_it(self):
        packages = install_deps_packages()
        self.assertIn("cmake", packages)
        self.assertFalse(any(p.startswith("#") for p in packages))


@unittest.skipUnless(shutil.which("dpkg-query"), "needs a Debian system")
class InstalledByInstallDeps(unittest.TestCase):
    def test_every_started_program_comes_from_install_deps(self):
        listed = install_deps_packages()
        brought = closure(listed)
        problems = []
        for program, files in sorted(started_programs().items()):
            where = ", ".join(sorted(files))
            path = program if os.path.isabs(program) and os.access(program, os.X_OK) else shutil.which(program)
            if not path:
                problems.append("%s (started by %s) is not installed on this machine" % (program, where))
                continue
            package = owning_package(path)
            if package is None:
                problems.append("%s (started by %s) belongs to no Debian package: %s" % (program, where, path))
            elif package not in brought and not on_every_system(package):
                problems.append("%s (started by %s) comes from %s, which scripts/install-deps does not install"
                                % (program, where, package))
        self.assertEqual(problems, [])

    def test_the_oggdec_of_the_asset_check_is_among_them(self):
        self.assertIn("oggdec", started_programs())


if __name__ == "__main__":
    unittest.main(verbosity=2)
