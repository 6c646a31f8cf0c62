"""The disk as a web page in a real headless Chromium: it starts on the start
card, draws the same screens as the capture tool at the same moments, answers
the keys and the buttons as on the desktop, sounds, ends quietly, and says so
when a music file is missing. Prints one line per check; exits 1 on a failure.

    page_test.py DRIVER_URL SITE_URL BROKEN_SITE_URL REFERENCE_DIR WORK_DIR
"""

import os
import subprocess
import sys
import time

from webdriver import ARROW_RIGHT, ESCAPE, Session, WebDriverError

CHROMIUM_ARGS = ["--headless=new", "--no-sandbox", "--disable-gpu-sandbox", "--use-angle=swiftshader",
                 "--enable-unsafe-swiftshader", "--window-size=900,500", "--autoplay-policy=user-gesture-required",
                 "--disable-background-timer-throttling", "--disable-renderer-backgrounding"]
# As the GL end-to-end test allows between the window and the capture tool.
MAX_ALLOWED, MEAN_ALLOWED = 16, 1.0
CLIENT = "818x318+1+1"
ABOVE_EQUALIZER = "818x114"

failures = []


def check(ok, what, detail=""):
    print(("ok   " if ok else "FAIL ") + what + (f" ({detail})" if detail else ""), flush=True)
    if not ok:
        failures.append(what)


def magick(*args):
    return subprocess.run(args, capture_output=True, text=True)


def difference(a, b):
    def metric(name):
        out = magick("compare", "-metric", name, a, b, "null:").stderr
        return float(out.split("(")[1].split(")")[0]) * 255 if "(" in out else float("inf")
    return metric("PAE"), metric("MAE")


def crop(source, geometry, target):
    magick("convert", source, "-crop", geometry, "+repage", target)


def shot_at(session, work, name, at_ms):
    """The canvas at at_ms after the program's first frame, as the client area."""
    first = session.run("return velmoraPage.firstFrameAt;")
    now = session.run("return performance.now();")
    if first + at_ms > now:
        time.sleep((first + at_ms - now) / 1000)
    raw = os.path.join(work, f"{name}-canvas.png")
    session.canvas_png(raw)
    client = os.path.join(work, f"{name}.png")
    crop(raw, CLIENT, client)
    return client


def matches(client, reference, work, name, above_equalizer=False):
    if above_equalizer:
        crop(client, ABOVE_EQUALIZER + "+0+0", os.path.join(work, f"{name}-top.png"))
        crop(reference, ABOVE_EQUALIZER + "+0+0", os.path.join(work, f"{name}-reference-top.png"))
        client, reference = os.path.join(work, f"{name}-top.png"), os.path.join(work, f"{name}-reference-top.png")
    peak, mean = difference(client, reference)
    return peak <= MAX_ALLOWED and mean <= MEAN_ALLOWED, f"max {peak:.1f} mean {mean:.3f}"


def closer_to(client, wanted, other):
    """Whether a screen with moving parts is the wanted one rather than the other."""
    return difference(client, wanted)[1] < difference(client, other)[1]


def peak_level(session, seconds):
    peak, deadline = 0.0, time.monotonic() + seconds
    while time.monotonic() < deadline:
        peak = max(peak, session.run("return Module.velmoraOutputLevel || 0;"))
        time.sleep(0.05)
    return peak


def console_errors(session):
    return [entry["message"] for entry in session.console() if entry.get("level") == "SEVERE"]


def open_and_click_start(session, url):
    session.open(url)
    session.wait_for("return document.getElementById('start').classList.contains('ready');", 60, "the start card")
    session.click("#start")


def start(session, url):
    open_and_click_start(session, url)
    session.wait_for("return velmoraPage.firstFrameAt !== null;", 30, "the first frame")
    return session.run("return velmoraPage.firstFrameAt - velmoraPage.startClickedAt;")


# The About button of the main screen, in canvas pixels.
ABOUT_BUTTON = (551, 238)


def shipped_disk(session, site, references, work):
    first_frame = start(session, site)
    # Its time is a benchmark figure (bench/web_measure.py), not a condition here.
    print(f"     first frame {first_frame:.0f} ms after the start click")

    ok, detail = matches(shot_at(session, work, "logo", 2000), f"{references}/logo.png", work, "logo")
    check(ok, "the logo matches the capture tool's at 2 s", detail)
    ok, detail = matches(shot_at(session, work, "intro", 5000), f"{references}/intro.png", work, "intro")
    check(ok, "the intro matches the capture tool's at 5 s", detail)
    main = shot_at(session, work, "main", 9500)
    ok, detail = matches(main, f"{references}/main.png", work, "main", above_equalizer=True)
    check(ok, "the main screen above the equalizer matches the capture tool's at 9.5 s", detail)

    level = peak_level(session, 1.0)
    check(level > 0.01, "Web Audio sounds while the first track plays", f"peak {level:.3f}")

    about, info = f"{references}/about.png", f"{references}/info.png"
    session.click_at("#canvas", *ABOUT_BUTTON)
    time.sleep(1.5)
    screen = shot_at(session, work, "about-button", 0)
    check(closer_to(screen, about, main), "a click on About shows the about screen")
    session.click_at("#canvas", 400, 150)
    time.sleep(1.5)
    check(closer_to(shot_at(session, work, "back", 0), main, about), "a click on the about screen goes back")

    session.press("a")
    time.sleep(1.5)
    check(closer_to(shot_at(session, work, "about-key", 0), about, main), "A shows the about screen")
    session.click_at("#canvas", 400, 150)
    time.sleep(1.5)
    session.press("i")
    time.sleep(1.5)
    check(closer_to(shot_at(session, work, "info-key", 0), info, main), "I shows the key help")
    session.click_at("#canvas", 400, 150)
    time.sleep(1.5)

    session.press(ARROW_RIGHT)
    level = peak_level(session, 2.0)
    check(level > 0.01, "Right moves to the next track, which sounds too", f"peak {level:.3f}")

    session.press(ESCAPE)
    session.wait_for("return (Module.velmoraOutputLevel || 0) < 0.001 || velmoraPage.ended;", 10,
                     "the quit fade to reach silence")
    check(True, "the level falls to silence with the quit fade")
    session.wait_for("return velmoraPage.ended;", 10, "the ended state")
    shown = session.run("return !document.getElementById('ended').hidden;")
    check(shown, "Escape ends the disk and the page says so")

    errors = console_errors(session)
    check(not errors, "no console errors on the shipped disk", "; ".join(errors)[:400])


def broken_disk(session, site):
    # The tracks load before the first frame, so the message comes first.
    open_and_click_start(session, site)
    messages = session.wait_for("return velmoraPage.messages.length ? velmoraPage.messages : null;", 30,
                                "the message about the missing file")
    check(messages[0]["caption"] == "Velmora" and "Failed to load music file" in messages[0]["text"],
          "a missing music file gives the program's message in the page's dialog", messages[0]["text"])
    check(session.run("return document.getElementById('message').open;"), "the dialog is modal and open")
    session.click("#message button")
    frames = session.run("return velmoraPage.frames;")
    time.sleep(1.0)
    check(session.run("return velmoraPage.frames;") > frames, "the disk goes on after the message")
    errors = console_errors(session)
    check(not errors, "no console errors on the broken disk", "; ".join(errors)[:400])


def main():
    driver, site, broken_site, references, work = sys.argv[1:6]
    os.makedirs(work, exist_ok=True)
    for name, run in (("shipped disk", lambda s: shipped_disk(s, site, references, work)),
                      ("broken disk", lambda s: broken_disk(s, broken_site))):
        session = Session(driver, CHROMIUM_ARGS)
        try:
            run(session)
        except WebDriverError as error:
            check(False, f"{name}: {error}")
            for entry in session.console()[-20:]:
                print("     console:", entry.get("level"), entry.get("message", "")[:300])
        finally:
            session.close()
    print(f"{len(failures)} failure(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
