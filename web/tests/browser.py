"""Headless Chromium driven through chromedriver, for the page's tests, its
benchmark and its screenshots: a fresh profile in a scratch folder, no network
services, downloads into a folder of the caller's."""

import os
import shutil
import tempfile
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


def _program(setting, names):
    """The program named by the environment variable `setting`, or the first of
    `names` on the PATH."""
    chosen = os.environ.get(setting)
    if chosen:
        return chosen
    for name in names:
        found = shutil.which(name)
        if found:
            return found
    raise RuntimeError(f"none of {', '.join(names)} is on the PATH (or set {setting})")


def chromium_path():
    return _program("FLOODFREQ_CHROMIUM", ["chromium", "chromium-browser", "google-chrome"])


def chromedriver_path():
    return _program("FLOODFREQ_CHROMEDRIVER", ["chromedriver"])


class Browser:
    """One headless Chromium, ended by close() (or as a context manager)."""

    def __init__(self, downloads=None, width=1280, height=1000):
        self.profile = tempfile.mkdtemp(prefix="floodfreq-chromium-")
        self.downloads = Path(downloads or tempfile.mkdtemp(prefix="floodfreq-downloads-"))
        options = webdriver.ChromeOptions()
        options.binary_location = chromium_path()
        for argument in ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                         "--disable-background-networking", "--disable-component-update",
                         "--disable-sync", "--hide-scrollbars", f"--user-data-dir={self.profile}",
                         f"--window-size={width},{height}"]:
            options.add_argument(argument)
        if os.geteuid() == 0:
            # Chromium's sandbox refuses to run as root.
            options.add_argument("--no-sandbox")
        options.add_experimental_option("prefs", {
            "download.default_directory": str(self.downloads),
            "download.prompt_for_download": False,
        })
        # The page's console messages, for reporting a test's failure.
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service(chromedriver_path()), options=options)
        self.driver.execute_cdp_cmd("Page.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": str(self.downloads)})

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()
