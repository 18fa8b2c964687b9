# Asks LibreOffice to open a document for editing, as a user's double click
# would, and prints what it did: "editable", "read-only" or "refused" (it
# found the document locked and, with nobody to ask, did not open it). With
# RELEASE_FILE it keeps the document open until that file appears.
#
#   /usr/bin/python3 lo_open_probe.py PROFILE_DIR DOC [RELEASE_FILE]
import os
import subprocess
import sys
import time

import uno
from com.sun.star.beans import PropertyValue

profile, document = sys.argv[1], os.path.abspath(sys.argv[2])
release = sys.argv[3] if len(sys.argv) > 3 else None
pipe = "formdesk_probe_%d" % os.getpid()
office = subprocess.Popen(
    ["soffice", "-env:UserInstallation=" + uno.systemPathToFileUrl(os.path.abspath(profile)), "--headless",
     "--norestore", "--accept=pipe,name=%s;urp;" % pipe],
    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
try:
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    context = None
    for _ in range(200):
        try:
            context = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
            break
        except Exception:
            time.sleep(0.3)
    desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
    hidden = PropertyValue()
    hidden.Name, hidden.Value = "Hidden", True
    doc = desktop.loadComponentFromURL(uno.systemPathToFileUrl(document), "_blank", 0, (hidden,))
    if doc is None:
        print("refused")
    else:
        print("read-only" if doc.isReadonly() else "editable", flush=True)
        while release and not os.path.exists(release):
            time.sleep(0.1)
        doc.close(True)
    try:
        desktop.terminate()
    except Exception:
        pass  # the bridge goes down with the office
finally:
    try:
        office.wait(timeout=60)
    except subprocess.TimeoutExpired:
        office.kill()
