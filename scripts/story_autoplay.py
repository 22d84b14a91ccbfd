"""One autoplay play-through of the bundled story, for the scripts that measure the story."""
import subprocess
import tempfile


def autoplay(velm, seed=None, extra=()):
    """A new player in a scratch data folder plays the story (`--random SEED`, or the first
    affordable buttons without a seed), in English, the chat at speed 50; returns the finished
    process with its transcript as text."""
    with tempfile.TemporaryDirectory(prefix="velm-autoplay-") as data:
        args = [velm, "--headless", "--autoplay", "--speed", "50", "--data-dir", data, "--lang", "ENG"]
        if seed is not None:
            args += ["--random", str(seed)]
        return subprocess.run(args + list(extra), capture_output=True, text=True, errors="replace")
