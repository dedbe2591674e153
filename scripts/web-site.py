#!/usr/bin/env python3
"""The browser build's site: the service worker of a build, and copies to publish.

  web-site.py worker SITE TEMPLATE   writes SITE/sw.js from TEMPLATE: a version made of the
                                     hash of every file in SITE and the list of them to cache
  web-site.py assets SRC OUT         copies the assets SRC to OUT as the game ships them (the
                                     page and the desktop package alike): JSON without
                                     comments and white space, the fonts cut down
                                     to the characters the shipped texts use, and checked to
                                     hold every one of them; the 16-bit PCM sounds
                                     of audio/ encoded to IMA ADPCM
  web-site.py check-fonts SRC OUT    fails when a text of SRC uses a character a font of OUT
                                     lacks
  web-site.py dist SITE OUT          writes OUT, a folder any static host serves as it is:
                                     content-hashed names for the build's files, a .gz (and a
                                     .br when brotli is installed) next to each compressible
                                     file, the service worker for those names, and headers
                                     files giving .wasm its MIME type. Only the player's
                                     page goes there: the development page (dev.html and
                                     lanternfall-dev.*) stays in the build's own site
  web-site.py sizes SITE             prints what each page downloads (its page, page.js and
                                     its program's .js, .wasm and .data), whole and gzip -9
"""
import gzip
import hashlib
import json
import shutil
import struct
import subprocess
import sys
from pathlib import Path

# Requested by name (the address, the manifest, the worker itself): never renamed.
FIXED_NAMES = {"index.html", "sw.js", "manifest.webmanifest", "icon.png"}
TEMPLATE = Path(__file__).resolve().parent.parent / "web" / "page" / "sw.js"
COMPRESSIBLE = {".html", ".js", ".wasm", ".data", ".json", ".webmanifest", ".css", ".svg"}


# The page each program runs on.
PAGES = {"index.html": "lanternfall", "dev.html": "lanternfall-dev"}


def development_file(name: str) -> bool:
    return name == "dev.html" or name.startswith("lanternfall-dev.")


def site_files(site: Path) -> list:
    return sorted(p.name for p in site.iterdir() if p.is_file() and p.name != "sw.js" and not p.name.startswith("."))


def digest(path: Path) -> str:
    h = hashlib.sha256()
    with path.open("rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


def write_worker(site: Path, template: Path, names: list) -> None:
    version = hashlib.sha256("".join(n + digest(site / n) for n in names).encode()).hexdigest()[:16]
    precache = ["./"] + [n for n in names if n != "index.html"]
    text = template.read_text()
    text = text.replace('"/*LANTERNFALL_VERSION*/dev"', json.dumps(version))
    text = text.replace('/*LANTERNFALL_PRECACHE*/ ["./"]', json.dumps(precache))
    out = site / "sw.js"
    if not out.exists() or out.read_text() != text:
        out.write_text(text)


# The offline copy is the player's game: the development page loads from the network.
def worker(site: Path, template: Path) -> None:
    write_worker(site, template, [n for n in site_files(site) if not development_file(n)])


def dist(site: Path, out: Path) -> None:
    names = [n for n in site_files(site) if not development_file(n)]
    for required in ("index.html", "page.js", "lanternfall.js", "lanternfall.wasm", "lanternfall.data"):
        if required not in names:
            sys.exit(f"web-site: {site} has no {required}; build the web preset first")
    if out.exists():
        shutil.rmtree(out)
    out.mkdir(parents=True)
    renamed = {}
    for name in names:
        if name in FIXED_NAMES or name == "page.js":
            continue
        stem, dot, ext = name.rpartition(".")
        renamed[name] = f"{stem}.{digest(site / name)[:10]}.{ext}"
    for name, new in renamed.items():
        shutil.copyfile(site / name, out / new)
    # page.js finds the others through its table, then is hashed itself.
    page = (site / "page.js").read_text().replace("/*LANTERNFALL_FILES*/ {}", json.dumps(renamed, sort_keys=True))
    page_name = f"page.{hashlib.sha256(page.encode()).hexdigest()[:10]}.js"
    (out / page_name).write_text(page)
    renamed["page.js"] = page_name
    index = (site / "index.html").read_text().replace('src="page.js"', f'src="{page_name}"')
    (out / "index.html").write_text(index)
    for name in FIXED_NAMES - {"index.html", "sw.js"}:
        if (site / name).exists():
            shutil.copyfile(site / name, out / name)
    published = sorted(p.name for p in out.iterdir())
    write_worker(out, TEMPLATE, published)

    brotli = shutil.which("brotli")
    for name in sorted(p.name for p in out.iterdir()):
        path = out / name
        if path.suffix not in COMPRESSIBLE:
            continue
        data = path.read_bytes()
        (out / (name + ".gz")).write_bytes(gzip.compress(data, 9, mtime=0))
        if brotli:
            subprocess.run([brotli, "-q", "11", "-f", "-o", str(out / (name + ".br")), str(path)], check=True)

    # Hosts that read a headers file (and Apache's .htaccess): .wasm as application/wasm, the
    # precompressed copies with their encoding, hashed names cached for good, the rest revalidated.
    headers = ["/*.wasm", "  Content-Type: application/wasm", "/sw.js", "  Cache-Control: no-cache",
               "/index.html", "  Cache-Control: no-cache"]
    for new in sorted(renamed.values()):
        headers += [f"/{new}", "  Cache-Control: public, max-age=31536000, immutable"]
    (out / "_headers").write_text("\n".join(headers) + "\n")
    (out / ".htaccess").write_text(
        "AddType application/wasm .wasm\n"
        "AddType application/manifest+json .webmanifest\n"
        "AddEncoding gzip .gz\nAddEncoding br .br\n"
        "Options -MultiViews\n"
        "RewriteEngine On\n"
        "RewriteCond %{HTTP:Accept-Encoding} br\nRewriteCond %{REQUEST_FILENAME}.br -f\nRewriteRule ^(.*)$ $1.br [L]\n"
        "RewriteCond %{HTTP:Accept-Encoding} gzip\nRewriteCond %{REQUEST_FILENAME}.gz -f\nRewriteRule ^(.*)$ $1.gz [L]\n"
        '<FilesMatch "\\.wasm\\.(gz|br)$">\n  ForceType application/wasm\n</FilesMatch>\n'
        '<FilesMatch "\\.js\\.(gz|br)$">\n  ForceType text/javascript\n</FilesMatch>\n'
        '<FilesMatch "\\.data\\.(gz|br)$">\n  ForceType application/octet-stream\n</FilesMatch>\n'
    )
    total = sum((out / n).stat().st_size for n in published if (out / n).is_file())
    gz = sum((out / (n + ".gz")).stat().st_size if (out / (n + ".gz")).exists() else (out / n).stat().st_size
             for n in published if (out / n).is_file() and not n.startswith((".", "_")))
    print(f"web-site: {out}: {len(published)} files, {total / 2**20:.2f} MiB, {gz / 2**20:.2f} MiB gzip")


# Printable ASCII always: the game formats numbers, times and names in code.
ASCII = {chr(c) for c in range(0x20, 0x7F)}


def json_strings(text: str):
    """Every string of a JSON file with // comments (as the game reads them), decoded."""
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c == "/" and text.startswith("//", i):
            i = text.find("\n", i)
            if i < 0:
                return
        elif c == '"':
            j = i + 1
            while text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            yield json.loads(text[i:j + 1])
            i = j
        i += 1


def shipped_characters(src: Path) -> set:
    """The characters the game can draw: ASCII and those of every text in the assets."""
    chars = set(ASCII)
    for f in sorted(src.rglob("*.json")):
        for string in json_strings(f.read_text(encoding="utf-8")):
            chars.update(ch for ch in string if ch.isprintable())
    return chars


def font_characters(font: Path) -> set:
    from fontTools.ttLib import TTFont
    return {chr(c) for c in TTFont(str(font)).getBestCmap()}


def cut_font(font: Path, chars: set) -> None:
    unicodes = ",".join(f"U+{ord(ch):04X}" for ch in sorted(chars))
    subprocess.run([sys.executable, "-m", "fontTools.subset", str(font), f"--unicodes={unicodes}",
                    "--layout-features=kern", "--legacy-kern", "--notdef-outline", "--no-hinting",
                    "--drop-tables+=FFTM,GDEF,GSUB,MATH", f"--output-file={font}.cut"], check=True)
    Path(f"{font}.cut").replace(font)


def check_fonts(src: Path, out: Path) -> None:
    """Fails when a text of the assets SRC uses a character a packed font of OUT lacks."""
    chars = shipped_characters(src)
    missing = {}
    for font in sorted(out.rglob("*.ttf")):
        lost = chars - font_characters(font)
        if lost:
            missing[font.name] = "".join(sorted(lost))
    if missing:
        sys.exit("web-site: the packed fonts lack characters the game's texts use: " +
                 "; ".join(f"{name}: {chars!r}" for name, chars in missing.items()))


def minified_json(text: str) -> str:
    """The same tokens without the comments and the white space between them: the game
    reads the file as before, its numbers and strings character for character."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if c == "/" and text.startswith("//", i):
            end = text.find("\n", i)
            i = n if end < 0 else end
            continue
        if c == '"':
            j = i + 1
            while text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
            continue
        if not c.isspace():
            out.append(c)
        elif out and out[-1][-1:].isalnum() and i + 1 < n and text[i + 1].isalnum():
            out.append(" ")  # never happens in valid JSON, but keeps two tokens apart
        i += 1
    return "".join(out)


# IMA ADPCM (WAV format 17): a 16-bit sound in a quarter of the bytes, decoded by the game at load.
ADPCM_STEPS = [
    7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60, 66, 73, 80, 88, 97,
    107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371, 408, 449, 494, 544, 598, 658, 724, 796,
    876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066, 2272, 2499, 2749, 3024, 3327, 3660, 4026, 4428, 4871,
    5358, 5894, 6484, 7132, 7845, 8630, 9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623,
    27086, 29794, 32767]
ADPCM_INDEX_STEPS = [-1, -1, -1, -1, 2, 4, 6, 8]


def adpcm_block_bytes(rate: int, channels: int) -> int:
    """The usual block sizes: 256 bytes a channel up to 11025 Hz, 512 to 22050, 1024 above."""
    return (256 if rate <= 11025 else 512 if rate <= 22050 else 1024) * channels


def adpcm_codes(samples, state: list) -> bytes:
    """The 4-bit codes of `samples` (one channel), two a byte, the earlier one in the low
    nibble; `state` is [predicted sample, step index], carried from code to code."""
    predicted, index = state
    out = bytearray()
    low = None
    for sample in samples:
        step = ADPCM_STEPS[index]
        diff = sample - predicted
        code = 8 if diff < 0 else 0
        diff = abs(diff)
        # The quantisation the decoder undoes: the difference in steps of step, step/2, step/4.
        delta = step >> 3
        if diff >= step:
            code |= 4
            diff -= step
            delta += step
        if diff >= step >> 1:
            code |= 2
            diff -= step >> 1
            delta += step >> 1
        if diff >= step >> 2:
            code |= 1
            delta += step >> 2
        predicted = max(-32768, min(32767, predicted - delta if code & 8 else predicted + delta))
        index = max(0, min(88, index + ADPCM_INDEX_STEPS[code & 7]))
        if low is None:
            low = code
        else:
            out.append(low | code << 4)
            low = None
    if low is not None:
        out.append(low)
    state[0], state[1] = predicted, index
    return bytes(out)


def adpcm_wav(channels: int, rate: int, samples: list) -> bytes:
    """A RIFF/WAVE file of IMA ADPCM holding `samples` (16-bit, interleaved): whole blocks, the
    last padded with its final frame, and a 'fact' chunk with the true frame count."""
    block = adpcm_block_bytes(rate, channels)
    per_block = (block - 4 * channels) * 2 // channels + 1
    frames = len(samples) // channels
    blocks = -(-frames // per_block)
    states = [[0, 0] for _ in range(channels)]
    data = bytearray()
    for b in range(blocks):
        rows = [samples[c::channels][b * per_block:(b + 1) * per_block] for c in range(channels)]
        rows = [row + [row[-1]] * (per_block - len(row)) for row in rows]
        codes = []
        for c, row in enumerate(rows):
            # Each block starts afresh from its first sample; the step index goes on.
            states[c][0] = row[0]
            data += struct.pack("<hBB", row[0], states[c][1], 0)
            codes.append(adpcm_codes(row[1:], states[c]))
        for group in range(0, per_block // 2, 4):  # 4 bytes (8 codes) of each channel in turn
            for c in range(channels):
                data += codes[c][group:group + 4]
    fmt = struct.pack("<HHIIHHHH", 0x11, channels, rate, rate * block // per_block, block, 4, 2, per_block)
    body = (b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"fact" + struct.pack("<II", 4, frames) +
            b"data" + struct.pack("<I", len(data)) + data)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def pcm16_wav(path: Path):
    """(channels, rate, samples) of a 16-bit PCM WAV file, or None for any other format."""
    raw = path.read_bytes()
    if len(raw) < 12 or raw[0:4] != b"RIFF" or raw[8:12] != b"WAVE":
        sys.exit(f"web-site: {path}: not a WAV file")
    fmt = data = None
    at = 12
    while at + 8 <= len(raw):
        tag, size = raw[at:at + 4], struct.unpack_from("<I", raw, at + 4)[0]
        if at + 8 + size > len(raw):
            sys.exit(f"web-site: {path}: chunk {tag!r} runs past the end of the file")
        if tag == b"fmt " and size >= 16:
            fmt = struct.unpack_from("<HHIIHH", raw, at + 8)
        elif tag == b"data":
            data = raw[at + 8:at + 8 + size]
        at += 8 + size + (size & 1)
    if fmt is None or data is None:
        sys.exit(f"web-site: {path}: no 'fmt ' or 'data' chunk")
    tag, channels, rate, _, _, bits = fmt
    if tag != 1 or bits != 16 or channels not in (1, 2):
        return None
    count = len(data) // (2 * channels) * channels
    return channels, rate, list(struct.unpack_from(f"<{count}h", data))


def pack_sounds(out: Path) -> None:
    for wav in sorted((out / "audio").glob("*.wav")):
        pcm = pcm16_wav(wav)
        if pcm:
            wav.write_bytes(adpcm_wav(*pcm))


def assets(src: Path, out: Path) -> None:
    if out.exists():
        shutil.rmtree(out)
    shutil.copytree(src, out)
    for f in sorted(out.rglob("*.json")):
        f.write_text(minified_json(f.read_text(encoding="utf-8")), encoding="utf-8")
    chars = shipped_characters(src)
    for font in sorted(out.rglob("*.ttf")):
        # A character the font never had is not the cut's loss: the check below names it.
        cut_font(font, chars & font_characters(font))
    check_fonts(src, out)
    pack_sounds(out)


def sizes(site: Path) -> None:
    for page, program in PAGES.items():
        names = [page, "page.js"] + [f"{program}.{ext}" for ext in ("js", "wasm", "data")]
        missing = [n for n in names if not (site / n).is_file()]
        if missing:
            sys.exit(f"web-site: {site} has no {', '.join(missing)}; build the web preset first")
        whole = sum((site / n).stat().st_size for n in names)
        packed = sum(len(gzip.compress((site / n).read_bytes(), 9, mtime=0)) for n in names)
        print(f"web-site: {page} ({program}): {whole / 2**20:.2f} MiB, {packed / 2**20:.2f} MiB gzip")


def main(argv: list) -> None:
    if len(argv) == 4 and argv[1] == "assets":
        assets(Path(argv[2]), Path(argv[3]))
    elif len(argv) == 4 and argv[1] == "check-fonts":
        check_fonts(Path(argv[2]), Path(argv[3]))
    elif len(argv) == 4 and argv[1] == "worker":
        worker(Path(argv[2]), Path(argv[3]))
    elif len(argv) == 4 and argv[1] == "dist":
        dist(Path(argv[2]), Path(argv[3]))
    elif len(argv) == 3 and argv[1] == "sizes":
        sizes(Path(argv[2]))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
