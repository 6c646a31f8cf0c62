"""Figures of the web build in Debian's headless Chromium: the time from the
start click to the first frame, and the renderer's main-thread CPU per frame
on the main screen (Chrome's TaskDuration over the frames the page counted).

    web_measure.py DRIVER_URL SITE_URL [SECONDS]
"""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "web"))
from page_test import CHROMIUM_ARGS  # noqa: E402
from webdriver import Session  # noqa: E402


def metrics(session):
    answer = session._session("POST", "/goog/cdp/execute", {"cmd": "Performance.getMetrics", "params": {}})
    return {m["name"]: m["value"] for m in answer["metrics"]}


def browser_cpu_seconds():
    """CPU time of every Chromium process (renderer, GPU with SwiftShader, audio, browser)."""
    ticks = 0
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                fields = stat.read().rsplit(")", 1)
        except OSError:
            continue
        if not fields[0].split("(", 1)[1].startswith(("chromium", "chrome")):
            continue
        values = fields[1].split()
        ticks += int(values[11]) + int(values[12])
    return ticks / os.sysconf("SC_CLK_TCK")


def main():
    driver, site = sys.argv[1:3]
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 10.0
    session = Session(driver, CHROMIUM_ARGS)
    try:
        session._session("POST", "/goog/cdp/execute", {"cmd": "Performance.enable", "params": {}})
        loaded = time.monotonic()
        session.open(site)
        session.wait_for("return document.getElementById('start').classList.contains('ready');", 60, "ready")
        ready_ms = (time.monotonic() - loaded) * 1000
        session.click("#start")
        session.wait_for("return velmoraPage.firstFrameAt !== null;", 30, "the first frame")
        first_frame = session.run("return velmoraPage.firstFrameAt - velmoraPage.startClickedAt;")
        # The main screen is up and faded in from 9 s on.
        time.sleep(9.5)
        before, frames_before = metrics(session), session.run("return velmoraPage.frames;")
        cpu_before = browser_cpu_seconds()
        time.sleep(seconds)
        cpu = browser_cpu_seconds() - cpu_before
        after, frames_after = metrics(session), session.run("return velmoraPage.frames;")
        frames = frames_after - frames_before
        task = after["TaskDuration"] - before["TaskDuration"]
        script = after["ScriptDuration"] - before["ScriptDuration"]
        print(f"page load to ready (start card live): {ready_ms:.0f} ms")
        print(f"start click to first frame: {first_frame:.0f} ms")
        print(f"main screen: {frames} frames in {seconds:.0f} s ({frames / seconds:.1f} per s)")
        print(f"main thread per frame: {task / frames * 1000:.2f} ms busy, of which script {script / frames * 1000:.2f} ms"
              f" ({task / seconds * 100:.1f} % of a core)")
        print(f"all of Chromium per frame: {cpu / frames * 1000:.2f} ms ({cpu / seconds * 100:.1f} % of a core)")
    finally:
        session.close()


if __name__ == "__main__":
    main()
