#!/usr/bin/python3
# What a screen reader reads of formdesk over the real AT-SPI bus: the
# window with the special form (its areas as named buttons, the status bar,
# the named toolbars), then the applicant dialog opened through the area's
# AT-SPI action (its fields named by their labels).
#   atspi_tree_test.py FORMDESK FORM.docx
# Run on an X server inside a private D-Bus session (ctest: xvfb-run and
# dbus-run-session); every wait is bounded, the whole test by an alarm.
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import pyatspi

signal.alarm(150)  # never hangs the suite


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


# A window under the sanitizers on a small, busy machine takes its time to
# come up; every wait is still bounded.
def wait_for(what, find, seconds=60):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.2)
    fail("no " + what + " within %d s" % seconds)


def walk(node, depth=0):
    yield node, depth
    if depth > 40:
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def role(node):
    return node.getRoleName()


def main():
    formdesk, template = sys.argv[1], sys.argv[2]
    scratch = tempfile.mkdtemp(prefix="fd-atspi-")
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1", QT_QPA_PLATFORM="xcb",
               XDG_CONFIG_HOME=scratch + "/config", XDG_DATA_HOME=scratch + "/data", XDG_STATE_HOME=scratch + "/state",
               XDG_CACHE_HOME=scratch + "/cache", FORMDESK_WARM_OFFICE="0")
    form = os.path.join(scratch, "Kelvane.docx")
    shutil.copy(template, form)
    program = subprocess.Popen([formdesk, form], env=env, stdout=subprocess.DEVNULL)
    try:
        desktop = pyatspi.Registry.getDesktop(0)

        def app():
            for i in range(desktop.childCount):
                a = desktop.getChildAtIndex(i)
                if a is not None and a.name == "formdesk":
                    return a
            return None

        application = wait_for("formdesk on the AT-SPI bus", app)

        def window_tree():
            nodes = [n for n, _ in walk(application)]
            return nodes if any(role(n) == "document frame" or role(n) == "document text" for n in nodes) and \
                any(n.name.startswith("申请者：") for n in nodes) else None

        nodes = wait_for("the form's areas", window_tree)
        buttons = [n for n in nodes if role(n) in ("push button", "toggle button", "check box")]
        unnamed = [role(n) for n in buttons if not n.name]
        if unnamed:
            fail("unnamed: " + ", ".join(unnamed))
        applicant = next(n for n in nodes if n.name.startswith("申请者：") and role(n) == "push button")
        action = applicant.queryAction()
        actions = [action.getName(i) for i in range(action.nActions)]
        if not actions:
            fail("the applicant's area has no action")
        if not any(role(n) == "status bar" for n in nodes):
            fail("no status bar")
        toolbars = [n.name for n in nodes if role(n) == "tool bar"]
        if not toolbars or not all(toolbars):
            fail("toolbars: %r" % toolbars)
        print("window: %d nodes, applicant %r, actions %r, toolbars %r" % (len(nodes), applicant.name, actions, toolbars))

        action.doAction(actions.index("Press") if "Press" in actions else 0)

        def dialog():
            for n, _ in walk(application):
                if role(n) == "dialog" and n.name == "申请者信息":
                    return n
            return None

        box = wait_for("the applicant dialog", dialog)
        fields = {n.name: role(n) for n, _ in walk(box)}
        for wanted in ("申请者", "博士后全国统一编号", "设站单位", "确定", "取消"):
            if wanted not in fields:
                fail("the dialog has no %s: %r" % (wanted, sorted(fields)))
        print("dialog: %r" % sorted(k for k in fields if k))
    finally:
        program.terminate()
        try:
            program.wait(10)
        except subprocess.TimeoutExpired:
            program.kill()
        shutil.rmtree(scratch, ignore_errors=True)
    print("ok")


main()
