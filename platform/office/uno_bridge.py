# A warm LibreOffice for formdesk: starts soffice headless with the profile
# and pipe name it is given, connects to it through UNO and then turns
# documents into archival PDFs on request, one JSON line in, one JSON line
# out:
#   -> {"in": "/work/copy.docx", "out": "/work/copy.pdf"}
#   <- {"ok": true}   or   {"error": "why"}
# It writes {"ready": true} once the office answers. It and the office share
# a process group, which formdesk kills as a whole on a timeout or a cancel.
# When formdesk goes away (its end of the socket closes, or this process is
# handed to another parent) the office goes too.
import json
import os
import signal
import subprocess
import sys
import threading
import time

import uno
from com.sun.star.beans import PropertyValue

soffice, profile_url, pipe_name = sys.argv[1:4]
parent = os.getppid()
office = None


def end_all():
    # The office and this bridge: the whole group.
    try:
        os.killpg(os.getpgrp(), signal.SIGKILL)
    finally:
        os._exit(1)


def watch_parent():
    while os.getppid() == parent:
        time.sleep(0.2)
    end_all()


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def pdf_options():
    filter_data = (
        prop("SelectPdfVersion", 2),  # PDF/A-2b
        prop("EmbedStandardFonts", True),
        prop("UseTaggedPDF", True),
        prop("ExportFormFields", False),
        prop("ExportBookmarks", False),
    )
    return (
        prop("FilterName", "writer_pdf_Export"),
        prop("FilterData", uno.Any("[]com.sun.star.beans.PropertyValue", filter_data)),
    )


def reply(message):
    sys.stdout.write(json.dumps(message, ensure_ascii=True) + "\n")
    sys.stdout.flush()


def main():
    global office
    signal.signal(signal.SIGTERM, lambda *_: end_all())
    threading.Thread(target=watch_parent, daemon=True).start()
    office = subprocess.Popen(
        [soffice, "-env:UserInstallation=" + profile_url, "--headless", "--invisible", "--nologo",
         "--norestore", "--nodefault", "--nolockcheck",
         "--accept=pipe,name=" + pipe_name + ";urp;StarOffice.ComponentContext"],
        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    while True:
        try:
            context = resolver.resolve("uno:pipe,name=" + pipe_name + ";urp;StarOffice.ComponentContext")
            break
        except Exception:
            if office.poll() is not None:
                reply({"error": "LibreOffice ended at start (%d)" % office.returncode})
                end_all()
            time.sleep(0.05)
    desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
    reply({"ready": True})
    options = pdf_options()
    for line in sys.stdin:
        try:
            request = json.loads(line)
            doc = desktop.loadComponentFromURL(uno.systemPathToFileUrl(request["in"]), "_blank", 0,
                                               (prop("Hidden", True), prop("ReadOnly", True)))
            if doc is None:
                reply({"error": "source file could not be loaded"})
                continue
            try:
                doc.storeToURL(uno.systemPathToFileUrl(request["out"]), options)
            finally:
                doc.close(True)
            reply({"ok": True})
        except Exception as e:
            reply({"error": str(e) or type(e).__name__})
    end_all()


# Whatever ends this bridge (formdesk closing its end while the office still
# starts makes the next reply raise) ends the office with it: the watching
# thread dies with the interpreter, so it cannot be relied on for that.
try:
    main()
finally:
    end_all()
