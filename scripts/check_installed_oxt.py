#!/usr/bin/python3
"""The installed Writer extension, tried in a Writer of its own.

    check_installed_oxt.py PROFILE FOLDER

PROFILE is a LibreOffice profile the installed .oxt was added to with
unopkg; FOLDER a scratch folder. A Writer started headless with that
profile loads the installed special template (saved by Writer first, as a
form is after a session in Writer), titles it as our form, and its 检查
runs the edition library found through the system-wide registration:
the first area still missing is named and the check answers False. The
Writer is ended however the check ends.
"""
import os
import shutil
import signal
import subprocess
import sys
import threading
import time
import uuid

import uno
import unohelper
from com.sun.star.beans import PropertyValue
from com.sun.star.frame import XDispatchResultListener

SUCCESS = 1  # com.sun.star.frame.DispatchResultState.SUCCESS
RESTART_AFTER_NEW_PROFILE = 81  # soffice's exit code after it set up a new profile


def prop(name, value):
    p = PropertyValue()
    p.Name, p.Value = name, value
    return p


class Answer(unohelper.Base, XDispatchResultListener):
    def __init__(self):
        self.event = None
        self.done = threading.Event()

    def dispatchFinished(self, event):
        self.event = event
        self.done.set()

    def disposing(self, source):
        pass


class Office:
    """soffice.bin on `profile`, listening on a pipe of its own; started
    again once when it ends to finish setting up a new profile."""

    def __init__(self, profile, log):
        self.pipe = "formdesk_check_" + uuid.uuid4().hex
        self.args = ["/usr/lib/libreoffice/program/soffice.bin", "--headless", "--invisible", "--nologo",
                     "--norestore", "--nodefault", "--nolockcheck",
                     "-env:UserInstallation=" + uno.systemPathToFileUrl(profile),
                     "--accept=pipe,name=%s;urp;StarOffice.ComponentContext" % self.pipe]
        self.log = log
        self.process = self.start()

    def start(self):
        return subprocess.Popen(self.args, stdout=self.log, stderr=self.log, start_new_session=True)

    def connect(self):
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        deadline = time.monotonic() + 120
        restarted = False
        while True:
            try:
                return resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % self.pipe)
            except Exception:
                code = self.process.poll()
                if code is not None:
                    if code != RESTART_AFTER_NEW_PROFILE or restarted:
                        sys.exit("check_installed_oxt: Writer ended with %d" % code)
                    restarted = True
                    self.process = self.start()
                if time.monotonic() > deadline:
                    sys.exit("check_installed_oxt: Writer did not answer within 120 s")
                time.sleep(0.5)

    def end(self, desktop):
        """Asked to end first, so that it leaves its profile unlocked for
        unopkg; killed when it does not."""
        if desktop is not None:
            try:
                desktop.terminate()
            except Exception:
                pass  # the bridge goes with the office
        try:
            self.process.wait(30)
        except subprocess.TimeoutExpired:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()


def main():
    profile, folder = sys.argv[1], sys.argv[2]
    log = open(os.path.join(folder, "writer.log"), "wb")
    office = Office(profile, log)
    desktop = None
    try:
        context = office.connect()
        desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
        template = os.path.join(folder, "Kelvane.docx")
        form = os.path.join(folder, "form.docx")
        shutil.copy("/usr/share/formdesk/forms/Kelvane.docx", template)
        hidden = (prop("Hidden", True),)
        original = desktop.loadComponentFromURL(uno.systemPathToFileUrl(template), "_blank", 0, hidden)
        original.storeToURL(uno.systemPathToFileUrl(form), (prop("FilterName", "MS Word 2007 XML"),))
        original.close(True)
        doc = desktop.loadComponentFromURL(uno.systemPathToFileUrl(form), "_blank", 0, hidden)
        title = doc.getTitle()
        if title != "form.docx（formdesk 表单，special版）":
            sys.exit("check_installed_oxt: the form is titled %r" % title)

        url = uno.createUnoStruct("com.sun.star.util.URL")
        url.Complete = "org.formdesk.writer:check"
        transformer = context.ServiceManager.createInstanceWithContext("com.sun.star.util.URLTransformer", context)
        _, url = transformer.parseStrict(url)
        dispatch = doc.getCurrentController().getFrame().queryDispatch(url, "", 0)
        if dispatch is None:
            sys.exit("check_installed_oxt: Writer has no 检查")
        answer = Answer()
        dispatch.dispatchWithNotification(url, (), answer)
        if not answer.done.wait(60):
            sys.exit("check_installed_oxt: 检查 gave no answer within 60 s")
        values = {v.Name: v.Value for v in answer.event.Result}
        messages = list(values.get("Messages", ()))
        if answer.event.State != SUCCESS or values.get("Result") is not False or messages != ["请选择投送的一级学科！"]:
            sys.exit("check_installed_oxt: 检查 answered %r, %r" % (answer.event.State, values))
        doc.close(True)
        print("check_installed_oxt: 检查 of the installed extension answered False with %s" % messages)
    finally:
        office.end(desktop)
        log.close()


main()
