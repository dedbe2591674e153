#!/usr/bin/env python3
# Checks that file names match the classes they hold, in engine/, sdk/, packages/, game/,
# app/ and devtools/:
#   - a header that defines classes at namespace level defines one named like the file
#     (Foo.h holds class Foo); a header of free functions may hold, beside them, the plain
#     records they take and give;
#   - a .cpp defines members (X::f, X::value) only of classes whose header has the .cpp's
#     own name (Foo.cpp holds the code of what Foo.h declares);
#   - a .cpp has a header of its name beside it.
# Nested classes go with their outer class; classes a .cpp declares itself are its own.
# The exceptions are the table below, each with its reason. Lists every mismatch, naming
# file and class, and exits non-zero.
#   scripts/check-names.sh [ROOT]   (default: this checkout)
import os
import re
import sys

ROOTS = ("engine", "sdk", "packages", "game", "app", "devtools")

# (pattern on the path from the root, why the name rule does not apply to it)
EXCEPTIONS = [
    (r".*Registration\.cpp", "a folder's asset and DI registrations: no class of its own"),
    (r"(.*/)?main\.cpp", "a program's entry point"),
    (r"devtools/Plan/Rules/\w+Plan\.cpp", "one kind's plan rules, registered from outside the kind"),
    (r"engine/input/InputScript\.cpp", "the input script's reader, declared in InputEvent.h with the events"),
    (r"engine/async/Routine\.cpp", "defines Component's coroutine members: core may not include async"),
    (r"engine/nav/NavMeshBuilder\.h", "the bake's input, settings, result and runtime mesh share its Detour code"),
    (r"engine/core/Coroutine\.h", "the coroutine library's types, for the compilers that lack <coroutine>"),
    (r"engine/core/BoundedFile\.h", "the bounded file read: its limits, descriptor and error"),
    (r"engine/core/BoundedJson\.h", "the bounded JSON parse: its builder and errors"),
    (r"engine/core/Math\.h", "the math functions and the colour they work on"),
    (r"engine/di/Hooks\.h", "the lifetime hooks a bound type may implement"),
    (r"engine/ui/Layout\.h", "the layout components, one family"),
    (r"engine/ui/PointerEvents\.h", "the pointer event data and its handler interfaces"),
    (r"game/Infrastructure/Signals/Signals\.h", "the game's signals, one small struct each"),
]

COMMENT_OR_LITERAL = re.compile(
    r'//[^\n]*|/\*.*?\*/|R"([^(\s]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S
)
CLASS_HEAD = re.compile(
    r"\b(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(?:alignas\s*\([^)]*\)\s*)?(\w+)\s*(?:final\b\s*)?(?::[^;{()]*)?$"
)
NAMESPACE_HEAD = re.compile(r'\b(?:namespace(?:\s+[\w:]+)?|extern\s+"C")\s*$')
# "Name::member" or "Name<...>::member", as a definition begins: at a statement start, after
# a return type, or after a template head.
QUALIFIED = re.compile(r"(?<![\w:])((?:\w+(?:<[^<>;{}()]*>)?::)+)(~?\w+|operator\b)")


def strip(text):
    """The text without comments, string contents and preprocessor lines, its lines kept."""

    def blank(m):
        s = m.group(0)
        lines = "\n" * s.count("\n")
        if s.startswith("R") or s.startswith('"'):
            return '""' + lines
        if s.startswith("'"):
            return "' '"
        return " " + lines if s.startswith("/*") else ""

    text = COMMENT_OR_LITERAL.sub(blank, text)
    return re.sub(r"^[ \t]*#.*(?:\\\n.*)*$", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.M)


def scopes(text):
    """Yields (start, end, kind, name) of each brace block at namespace level; kind is 'class',
    'namespace' or 'other'; plus the namespace-level text runs as (start, end, 'top', None)."""
    depth_kinds = []
    top_start = 0
    i = 0
    n = len(text)
    while i < n:
        c = text[i]
        if c == "{":
            head_start = max(text.rfind(";", 0, i), text.rfind("}", 0, i), text.rfind("{", 0, i)) + 1
            head = text[head_start:i].strip()
            if NAMESPACE_HEAD.search(head):
                kind, name = "namespace", None
            else:
                m = CLASS_HEAD.search(head)
                kind, name = ("class", m.group(1)) if m and not re.search(r"\benum\b", head) else ("other", None)
            at_top = all(k == "namespace" for k, _, _ in depth_kinds)
            if at_top:
                yield (top_start, i, "top", None)
            depth_kinds.append((kind, name, i))
            if kind == "namespace" and at_top:
                top_start = i + 1
        elif c == "}" and depth_kinds:
            kind, name, start = depth_kinds.pop()
            if all(k == "namespace" for k, _, _ in depth_kinds):
                if kind == "namespace":
                    yield (top_start, i, "top", None)
                else:
                    yield (start, i, kind, name)
                top_start = i + 1
        i += 1
    yield (top_start, n, "top", None)


def classes_defined(text):
    return [name for _, _, kind, name in scopes(text) if kind == "class"]


MEMBER_FUNCTION = re.compile(
    r"\b(?:virtual|operator)\b|\w\s*\([^()]*\)\s*(?:const\s*)?(?:noexcept\s*)?(?:override\s*)?(?:final\s*)?"
    r"(?:=\s*(?:0|default|delete)\s*)?[;{]"
)
FREE_FUNCTION = re.compile(r"(?<![\w:.>])(\w+)\s*\([^;{}]*\)\s*(?:noexcept\s*)?(?:->[^;{}]*)?$")


def function_header(text):
    """True for a header of free functions with the plain records they take and give: one
    named for what its functions do, holding no class with member functions."""
    has_function = False
    for start, end, kind, _ in scopes(text):
        if kind == "class" and MEMBER_FUNCTION.search(text[start + 1 : end]):
            return False
        if kind == "top":
            statements = text[start:end].split(";")
        elif kind == "other":
            head_start = max(text.rfind(";", 0, start), text.rfind("}", 0, start), text.rfind("{", 0, start)) + 1
            statements = [text[head_start:start]]
        else:
            continue
        for statement in statements:
            head = statement.strip()
            if head and not re.match(r"(?:using|typedef|static_assert|friend|return|namespace)\b", head):
                has_function = has_function or bool(FREE_FUNCTION.search(head))
    return has_function


def declarator(statement):
    """The class qualifier of the name a definition or declaration statement introduces: the
    qualified name that ends the statement's part before its parameter list or initializer."""
    if re.match(r"\s*(?:using|typedef|static_assert|friend|return)\b", statement) or re.search(
        r"\bnamespace\b", statement
    ):
        return None
    head = re.split(r"[=(]", statement, maxsplit=1)[0].rstrip()
    last = None
    for m in QUALIFIED.finditer(head):
        last = m
    return last if last and last.end() == len(head) else None


def member_definitions(text):
    """Qualifiers X:: of the X::member definitions at namespace level, with the offset of each."""
    found = []
    for start, end, kind, _ in scopes(text):
        if kind == "top":
            offset = start
            for statement in text[start:end].split(";"):
                m = declarator(statement)
                if m:
                    found.append((m.group(1), offset + m.start()))
                offset += len(statement) + 1
        elif kind == "other":
            # A function body: its head, from the previous statement's end, names the function.
            head_start = max(text.rfind(";", 0, start), text.rfind("}", 0, start), text.rfind("{", 0, start)) + 1
            m = declarator(text[head_start:start])
            if m:
                found.append((m.group(1), head_start + m.start()))
    return found


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    os.chdir(root)
    exceptions = [(re.compile(p), why) for p, why in EXCEPTIONS]

    def excepted(path):
        return any(p.fullmatch(path) for p, _ in exceptions)

    headers, sources = [], []
    for top in ROOTS:
        for directory, dirs, files in os.walk(top):
            dirs.sort()
            for f in sorted(files):
                path = os.path.join(directory, f)
                if f.endswith((".h", ".hpp")):
                    headers.append(path)
                elif f.endswith(".cpp"):
                    sources.append(path)

    def read(path):
        with open(path, encoding="utf-8", errors="replace") as f:
            return strip(f.read())

    def stem(path):
        return os.path.splitext(os.path.basename(path))[0]

    problems = []
    header_of = {}  # class name -> stems of the headers defining it
    for path in headers:
        text = read(path)
        names = classes_defined(text)
        for name in names:
            header_of.setdefault(name, set()).add(stem(path))
        if names and stem(path) not in names and not excepted(path) and not function_header(text):
            shown = ", ".join(names[:3]) + (", ..." if len(names) > 3 else "")
            problems.append(f"{path}: holds class {shown}, not {stem(path)}: name the file for its class")

    header_paths = set(headers)
    for path in sources:
        if excepted(path):
            continue
        if os.path.splitext(path)[0] + ".h" not in header_paths:
            problems.append(f"{path}: no {stem(path)}.h beside it: name the file for the header it implements")
        text = read(path)
        own = set(classes_defined(text))
        reported = set()
        for qualifiers, offset in member_definitions(text):
            for q in qualifiers.split("::")[:-1]:
                name = q.split("<")[0].strip()
                if name in own or name not in header_of:
                    continue
                stems = header_of[name]
                if stem(path) not in stems and name not in reported:
                    reported.add(name)
                    line = text.count("\n", 0, offset) + 1
                    where = " or ".join(f"{s}.h" for s in sorted(stems))
                    problems.append(
                        f"{path}:{line}: defines members of {name}, declared in {where}: "
                        f"move them to {sorted(stems)[0]}.cpp"
                    )
                break

    for p in problems:
        print(p)
    if problems:
        print(f"check-names: {len(problems)} file(s) named apart from their class (see scripts/check-names.sh)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
