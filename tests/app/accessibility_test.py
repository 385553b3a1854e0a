#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The phonecheck developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window as a screen reader reads it.

Starts the real window program on a virtual X server (Xvfb), in a D-Bus session of its own with the
accessibility bus (AT-SPI) launched in it, and reads the window from that bus with pyatspi, as a screen
reader such as Orca does: roles, names, descriptions, states and relations. Then it drives the window
through the bus as a screen-reader user would (the actions and the editable text of AT-SPI): Save into a
folder that does not exist brings up the error box, Start with an empty Cos.dat file the warning box,
and both must be read as alerts with their text; Start with the example inputs must announce the busy
notice while it shows and leave the result list and the count readable, and the caret moved onto a line
of the list must make that line's facts (code, Tab file line and field, status, since when it is listed)
the list's description; after a second check the new line must be read as new and bold.

Usage: accessibility_test.py PROGRAM EXAMPLES_DIR
Needs Xvfb (xvfb), dbus-run-session (dbus-daemon), the bus launcher (at-spi2-core) and pyatspi
(python3-pyatspi), all from scripts/install-deps.sh test; it runs with Debian's own python3, whose
packages hold pyatspi. Each run has its own X display, D-Bus session, runtime and configuration folders,
so parallel runs do not meet, and everything it started is ended when it stops.

To add a check, write a function that takes the Session, reads or drives the window through its helpers
and raises CheckFailure saying which object or property was wrong, and list it in READING_CHECKS (it only
reads) or DRIVING_CHECKS (it changes the window; these run in order and stop at the first failure). For
example, the text of a line of the result list and the caret on it are reached with
session.find(session.window(), pyatspi.ROLE_TEXT, RESULT_LIST).queryText() (setCaretOffset, getText).
"""

import importlib.util
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

WINDOW_TITLE = "Check for illegal phones"
RESULT_LIST = "Illegal phones"
COUNT_BOX = "Number of illegal Phones"
BUSY_NOTICE = "Please Wait"
COMMAND_DESCRIPTIONS = [
    ("Start", "Asks for the Cos.dat file, the Directory workbook and the Tab file, then lists the illegal "
              "phones and their count"),
    ("Sort", "Puts the list of illegal phones in text order"),
    ("Save", "Saves the list of illegal phones to a file: as a text list, or as a CSV or JSON report"),
]
SAVE_DIALOG = "Save illegal telephone numbers to file"
INPUT_DIALOGS = ["Open Cos.dat file", "Open Directory file", "Open Tab file"]
# The example inputs' illegal phones under the source State (MW), the window's default (examples/README.md).
EXAMPLE_ILLEGAL_PHONES = ["1024", "2111", "3302", "4403", "5501"]
# What each of them is, as the list describes the line the caret stands on (the kept report
# tests/fixtures/reports/examples_state.csv gives the same facts).
EXAMPLE_LINE_FACTS = {
    "1024": '1024: code 2206, Tab file line 3, field 7, status "00"',
    "2111": '2111: code 2211, Tab file line 4, field 2, status "81"',
    "3302": '3302: code 221A, Tab file line 4, field 11, status "01"',
    "4403": '4403: code 2223, Tab file line 5, field 4, status "C0"',
    "5501": '5501: code 2229, Tab file line 5, field 10, status "FF"',
}

MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
# Marks the run inside the private X display and D-Bus session, and names the scratch folder of the run.
INNER_MARK = "PHONECHECK_ACCESSIBILITY_SESSION"
# The caller's desktop session, which the run must not reach.
CALLERS_DESKTOP = ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY", "XAUTHORITY",
                   "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_SESSION_TYPE")
# How long one wait for an object or a property may take, and the whole run.
WAIT_SECONDS = 20
RUN_SECONDS = 150


class CheckFailure(Exception):
    """A check found the window other than a screen reader should read it."""


# The outer run: a private X display and D-Bus session, then this script again inside them.

def missing_tools():
    missing = []
    for tool, package in (("Xvfb", "xvfb"), ("dbus-run-session", "dbus-daemon")):
        if shutil.which(tool) is None:
            missing.append(f"{tool} ({package})")
    if not os.access(BUS_LAUNCHER, os.X_OK):
        missing.append(f"{BUS_LAUNCHER} (at-spi2-core)")
    if importlib.util.find_spec("pyatspi") is None:
        missing.append(f"pyatspi for {sys.executable} (python3-pyatspi)")
    return missing


def start_x_server(log):
    """Starts Xvfb on a display it finds free itself (-displayfd) and gives the process and the display."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"],
        pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=log, stderr=log)
    os.close(write_end)
    answer = b""
    deadline = time.monotonic() + WAIT_SECONDS
    try:
        while not answer.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([read_end], [], [], left)[0]:
                raise CheckFailure(f"Xvfb gave no display number within {WAIT_SECONDS} s")
            piece = os.read(read_end, 64)
            if not piece:
                raise CheckFailure(f"Xvfb ended before it was ready (status {server.wait()})")
            answer += piece
    except BaseException:
        end_process(server)
        raise
    finally:
        os.close(read_end)
    return server, ":" + answer.decode().strip()


def end_process(process, group_too=False):
    """Ends process: SIGTERM, and SIGKILL if it is still there after 5 s. With group_too, the signals go to
    its whole process group, and whatever is left of the group once process has ended is killed."""
    def send(number):
        try:
            if group_too:
                os.killpg(process.pid, number)
            elif process.poll() is None:
                process.send_signal(number)
        except ProcessLookupError:
            pass

    if process.poll() is None:
        send(signal.SIGTERM)
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            send(signal.SIGKILL)
            process.wait()
    if group_too:
        send(signal.SIGKILL)


def run_in_private_session(arguments):
    missing = missing_tools()
    if missing:
        print("FAIL: missing " + ", ".join(missing) + "; scripts/install-deps.sh test installs them")
        return 1
    scratch = tempfile.mkdtemp(prefix="phonecheck-accessibility-")
    server = None
    session = None
    try:
        runtime = os.path.join(scratch, "runtime")
        home = os.path.join(scratch, "home")
        os.mkdir(runtime, 0o700)
        os.mkdir(home)
        with open(os.path.join(scratch, "xvfb.log"), "w") as x_log:
            server, display = start_x_server(x_log)
            # Nothing of the caller's desktop reaches the run: its buses, displays and folders are replaced.
            environment = {name: value for name, value in os.environ.items() if name not in CALLERS_DESKTOP}
            environment.update({"DISPLAY": display, "XDG_RUNTIME_DIR": runtime, "HOME": home,
                                INNER_MARK: scratch})
            session = subprocess.Popen(["dbus-run-session", "--", sys.executable, os.path.abspath(__file__)] +
                                       arguments, env=environment, stdin=subprocess.DEVNULL,
                                       start_new_session=True)
            try:
                return session.wait(timeout=RUN_SECONDS)
            except subprocess.TimeoutExpired:
                print(f"FAIL: the accessibility checks did not end within {RUN_SECONDS} s")
                return 1
    except CheckFailure as failure:
        print(f"FAIL: {failure}")
        return 1
    finally:
        if session is not None:
            end_process(session, group_too=True)
        if server is not None:
            end_process(server)
        shutil.rmtree(scratch, ignore_errors=True)


# The inner run: the bus, the program, and the checks.

def launch_accessibility_bus():
    """Starts the accessibility bus in this D-Bus session and waits until it answers."""
    from gi.repository import Gio, GLib

    launcher = subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"], stdin=subprocess.DEVNULL)
    session_bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    deadline = time.monotonic() + WAIT_SECONDS
    while True:
        try:
            session_bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                  GLib.VariantType.new("(s)"), Gio.DBusCallFlags.NO_AUTO_START, 1000, None)
            return launcher
        except GLib.Error as error:
            if launcher.poll() is not None or time.monotonic() > deadline:
                end_process(launcher)
                raise CheckFailure(f"the accessibility bus did not start: {error.message}") from None
            time.sleep(0.05)


class Session:
    """The program under test as seen from the accessibility bus, with waits and look-ups."""

    def __init__(self, pyatspi, program, log, scratch, examples):
        self.pyatspi = pyatspi
        self.program = program
        self.log = log
        self.scratch = scratch
        self.examples = examples
        self.events = []
        self.desktop = pyatspi.Registry.getDesktop(0)

    def record_event(self, event):
        self.events.append((str(event.type), event.source, event.detail1, event.any_data))

    def pump(self):
        """Delivers the bus's pending events and fails at once when the program has ended."""
        from gi.repository import GLib

        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)
        if self.program.poll() is not None:
            raise CheckFailure(f"the program ended (status {self.program.returncode})")

    def program_output(self):
        self.log.flush()
        with open(self.log.name, errors="replace") as output:
            return output.read()

    def wait_for(self, what, probe, seconds=WAIT_SECONDS, seen=None):
        """Calls probe until it gives something true and gives that; a bus error counts as not yet. A
        failure says what (the awaited condition) and, with seen, what seen() says was there instead."""
        from gi.repository import GLib

        deadline = time.monotonic() + seconds
        last_error = ""
        while True:
            self.pump()
            try:
                found = probe()
                if found:
                    return found
            except GLib.Error as error:
                last_error = f" (last bus error: {error.message})"
            if time.monotonic() > deadline:
                instead = ""
                if seen is not None:
                    try:
                        instead = f"; {seen()}"
                    except GLib.Error as error:
                        instead = f"; what is there could not be read: {error.message}"
                raise CheckFailure(f"not seen within {seconds} s: {what}{instead}{last_error}")
            time.sleep(0.02)

    def application(self):
        for index in range(self.desktop.childCount):
            candidate = self.desktop.getChildAtIndex(index)
            if candidate is not None and candidate.get_process_id() == self.program.pid:
                return candidate
        return None

    def top_levels(self):
        application = self.application()
        return children(application) if application is not None else []

    def window(self):
        def named():
            return next((top for top in self.top_levels() if top.name == WINDOW_TITLE), None)

        return self.wait_for(f"the window '{WINDOW_TITLE}' is on the bus", named)

    def wait_for_top_level(self, role, name=None):
        """Waits for a top-level object of the program with role (and name, when given) and gives it."""
        def matching():
            return next((top for top in self.top_levels()
                         if top.getRole() == role and (name is None or top.name == name)), None)

        what = f"a top-level {role_name(role)}" + (f" '{name}'" if name else "") + " shows"
        return self.wait_for(what, matching,
                             seen=lambda: f"the program shows {[describe(top) for top in self.top_levels()]}")

    def wait_until_gone(self, top):
        description = describe(top)
        self.wait_for(f"{description} closes",
                      lambda: all(not same_object(other, top) for other in self.top_levels()))

    def find(self, root, role, name):
        """The one object below root with role and name; fails naming what is there instead."""
        found = find_all(root, lambda candidate: candidate.getRole() == role and candidate.name == name)
        if len(found) != 1:
            raise CheckFailure(f"{len(found)} objects {role_name(role)} '{name}' in {describe(root)}, "
                               f"expected one; it holds:\n{outline(root)}")
        return found[0]

    def press(self, button):
        """Runs the button's Press action, as a screen-reader user activates it."""
        action = button.queryAction()
        names = [action.getName(index) for index in range(action.nActions)]
        if "Press" not in names:
            raise CheckFailure(f"{describe(button)} has no Press action (it has {names})")
        action.doAction(names.index("Press"))

    def choose_file(self, dialog_title, accept_label, path):
        """Types path into the file dialog titled dialog_title and accepts it with its button accept_label."""
        dialog = self.wait_for_top_level(self.pyatspi.ROLE_DIALOG, dialog_title)
        field = self.find(dialog, self.pyatspi.ROLE_TEXT, "File name:")
        field.queryEditableText().setTextContents(path)
        self.wait_for(f"the file name field of '{dialog_title}' holds {path}",
                      lambda: field.queryText().getText(0, -1) == path)
        accept = self.find(dialog, self.pyatspi.ROLE_PUSH_BUTTON, accept_label)
        self.wait_for(f"{describe(accept)} of '{dialog_title}' is enabled",
                      lambda: has_states(accept, "enabled"))
        self.press(accept)
        self.wait_until_gone(dialog)

    def read_alert(self, what, expected):
        """Waits for an alert whose labels read expected, then closes it with its OK button. what names the
        box in a failure, which says what the alert read instead."""
        alert = self.wait_for_top_level(self.pyatspi.ROLE_ALERT)

        def texts():
            return [label.name for label in find_all(alert, lambda candidate:
                                                     candidate.getRole() == self.pyatspi.ROLE_LABEL and
                                                     has_states(candidate, "showing"))]

        self.wait_for(f"{what} {describe(alert)} reads '{expected}'", lambda: expected in texts(),
                      seen=lambda: f"its labels read {texts()}")
        self.press(self.find(alert, self.pyatspi.ROLE_PUSH_BUTTON, "OK"))
        self.wait_until_gone(alert)


# Reading the accessible tree.

def load_pyatspi():
    """pyatspi, imported only inside the private session: importing it joins the accessibility bus."""
    import pyatspi

    return pyatspi


def role_name(role):
    from gi.repository import Atspi

    return Atspi.role_get_name(role)


def children(accessible):
    found = []
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            found.append(child)
    return found


def state_names(accessible):
    pyatspi = load_pyatspi()
    return sorted(pyatspi.stateToString(state) for state in accessible.getState().getStates())


def has_states(accessible, *names):
    return set(names) <= set(state_names(accessible))


def describe(accessible):
    return f"{accessible.getRoleName()} {accessible.name!r}"


def same_object(first, second):
    return first.path == second.path and first.get_process_id() == second.get_process_id()


def look_below(accessible):
    """Whether to look below accessible: lists and tables that manage their items hold the file names of a
    folder, which no look-up here needs."""
    return not accessible.getState().contains(load_pyatspi().STATE_MANAGES_DESCENDANTS)


def find_all(root, matches):
    found = []
    pending = children(root) if look_below(root) else []
    while pending:
        candidate = pending.pop(0)
        if matches(candidate):
            found.append(candidate)
        if look_below(candidate):
            pending.extend(children(candidate))
    return found


def outline(root, depth=0, levels=3):
    line = "  " * (depth + 1) + f"{describe(root)} [{', '.join(state_names(root))}]"
    if depth + 1 >= levels or not look_below(root):
        return line
    return "\n".join([line] + [outline(child, depth + 1, levels) for child in children(root)])


def relation_targets(accessible, relation_type):
    targets = []
    for relation in accessible.getRelationSet():
        if relation.getRelationType() == relation_type:
            targets.extend(relation.getTarget(index) for index in range(relation.getNTargets()))
    return targets


def expect(condition, message):
    if not condition:
        raise CheckFailure(message)


# Checks that only read the window as it opens.

def check_window_is_frame_named_by_caption(session):
    window = session.window()
    expect(window.getRole() == session.pyatspi.ROLE_FRAME,
           f"the window '{WINDOW_TITLE}' has the role '{window.getRoleName()}', expected 'frame'")
    expect(has_states(window, "showing", "visible"),
           f"the window is not showing and visible: its states are {state_names(window)}")


def check_result_list_named(session):
    window = session.window()
    results = [child for child in children(window) if child.name == RESULT_LIST]
    expect(len(results) == 1, f"no one child of the window is named '{RESULT_LIST}'; its children:\n"
                              f"{outline(window, levels=2)}")
    memo = results[0]
    expect(memo.getRole() == session.pyatspi.ROLE_TEXT,
           f"the result list '{RESULT_LIST}' has the role '{memo.getRoleName()}', expected 'text'")
    expect(has_states(memo, "multi line", "read only", "focusable", "showing"),
           f"the result list '{RESULT_LIST}' should be multi-line, read-only, focusable and showing; its "
           f"states are {state_names(memo)}")


def check_count_box_labelled_by_its_label(session):
    pyatspi = session.pyatspi
    window = session.window()
    box = session.find(window, pyatspi.ROLE_TEXT, COUNT_BOX)
    expect(not has_states(box, "multi line") and has_states(box, "read only", "focusable"),
           f"the count box '{COUNT_BOX}' should be a single-line, read-only, focusable text; its states are "
           f"{state_names(box)}")
    labels = relation_targets(box, pyatspi.RELATION_LABELLED_BY)
    expect([(label.getRole(), label.name) for label in labels] == [(pyatspi.ROLE_LABEL, COUNT_BOX)],
           f"the count box should be labelled by the label '{COUNT_BOX}'; it is labelled by "
           f"{[describe(label) for label in labels]}")
    labelled = relation_targets(labels[0], pyatspi.RELATION_LABEL_FOR)
    expect(len(labelled) == 1 and same_object(labelled[0], box),
           f"the label '{COUNT_BOX}' should be the label for the count box; it is for "
           f"{[describe(target) for target in labelled]}")


def check_commands_described(session):
    window = session.window()
    wrong = []
    for name, description in COMMAND_DESCRIPTIONS:
        button = session.find(window, session.pyatspi.ROLE_PUSH_BUTTON, name)
        if button.description != description:
            wrong.append(f"the button '{name}' is described as '{button.description}', expected "
                         f"'{description}'")
        if not has_states(button, "focusable", "enabled"):
            wrong.append(f"the button '{name}' is not focusable and enabled: {state_names(button)}")
    expect(not wrong, "; ".join(wrong))


def check_busy_notice_not_listed_while_hidden(session):
    window = session.window()
    listed = find_all(window, lambda candidate: candidate.name == BUSY_NOTICE)
    expect(not listed, f"the hidden busy notice '{BUSY_NOTICE}' is listed in the window, as "
                       f"{[describe(notice) + ' ' + str(state_names(notice)) for notice in listed]}")


# Checks that drive the window, in this order.

def check_error_box_is_alert(session):
    pyatspi = session.pyatspi
    target = os.path.join(session.scratch, "no such folder", "illegal.txt")
    session.press(session.find(session.window(), pyatspi.ROLE_PUSH_BUTTON, "Save"))
    session.choose_file(SAVE_DIALOG, "Save", target)
    session.read_alert("the error box", f"Cannot create file {target}.")


def check_warning_box_is_alert(session):
    pyatspi = session.pyatspi
    empty_cos = os.path.join(session.scratch, "Cos.dat")
    open(empty_cos, "w").close()
    session.press(session.find(session.window(), pyatspi.ROLE_PUSH_BUTTON, "Start"))
    inputs = [empty_cos] + [os.path.join(session.examples, name) for name in ("Directory.xls", "Tab.txt")]
    for title, path in zip(INPUT_DIALOGS, inputs):
        session.choose_file(title, "Open", path)
    session.read_alert("the warning box", f"The Cos.dat file {empty_cos} gives no code a telephone number; "
                                          "is it the right file?")


def check_busy_notice_announced_while_shown_and_results_read(session):
    pyatspi = session.pyatspi
    window = session.window()
    del session.events[:]
    started = time.time()
    session.press(session.find(window, pyatspi.ROLE_PUSH_BUTTON, "Start"))
    for title, name in zip(INPUT_DIALOGS, ["Cos.dat", "Directory.xls", "Tab.txt"]):
        session.choose_file(title, "Open", os.path.join(session.examples, name))
    box = session.find(window, pyatspi.ROLE_TEXT, COUNT_BOX)
    count = str(len(EXAMPLE_ILLEGAL_PHONES))
    session.wait_for(f"the count box reads {count}", lambda: box.queryText().getText(0, -1) == count,
                     seen=lambda: f"it reads '{box.queryText().getText(0, -1)}'")
    # The day the check was recorded on: the one it began on, or the next past midnight.
    session.check_days = sorted({day_text(started), day_text(time.time())})
    others = [describe(top) for top in session.top_levels() if not same_object(top, window)]
    expect(not others, f"after the check of the examples only the window should show; {others} show too")

    def notice_events(kind):
        subject = 3 if kind.startswith("object:children-changed") else 1  # the child added or removed
        return [(event[2], event[3]) for event in session.events
                if event[0] == kind and event[subject].name == BUSY_NOTICE]
    added = notice_events("object:children-changed:add")
    removed = notice_events("object:children-changed:remove")
    shown = [detail for detail, data in notice_events("object:state-changed:showing")]
    expect(added and removed,
           f"while the Directory was read the window should have gained and lost the child '{BUSY_NOTICE}'; "
           f"it gained it {len(added)} times and lost it {len(removed)} times")
    expect(shown[:1] == [1] and shown[-1:] == [0],
           f"the busy notice should have become showing and then not showing; its showing changes: {shown}")
    notice = added[0][1]
    expect(notice.getRole() == pyatspi.ROLE_LABEL,
           f"the busy notice added is {describe(notice)}, expected a label")
    expect(not {"showing", "visible"} & set(state_names(notice)),
           f"the busy notice, hidden again, should be neither showing nor visible; its states are "
           f"{state_names(notice)}")
    check_busy_notice_not_listed_while_hidden(session)

    memo = session.find(window, pyatspi.ROLE_TEXT, RESULT_LIST)
    lines = memo.queryText().getText(0, -1).splitlines()
    expect(lines == EXAMPLE_ILLEGAL_PHONES,
           f"the result list reads {lines}, expected the example's {EXAMPLE_ILLEGAL_PHONES}")


def day_text(seconds):
    """A day as the window names it: local time, the month in English, "18 Dec 2026"."""
    day = time.localtime(seconds)
    return f"{day.tm_mday} {MONTHS[day.tm_mon - 1]} {day.tm_year}"


def line_starts(lines):
    """The offset in the list's text at which each of lines begins."""
    starts = []
    start = 0
    for line in lines:
        starts.append(start)
        start += len(line) + 1
    return starts


def expect_lines_described(session, expected_of_line):
    """Moves the caret onto each line of the result list, from the last to the first so that each move
    changes the line the caret stands on, and waits for the list's description to be one of
    expected_of_line(line), as a screen reader reads it beside the line."""
    memo = session.find(session.window(), session.pyatspi.ROLE_TEXT, RESULT_LIST)
    text = memo.queryText()
    lines = text.getText(0, -1).splitlines()
    for line, offset in reversed(list(zip(lines, line_starts(lines)))):
        expected = expected_of_line(line)
        expect(text.setCaretOffset(offset), f"the caret could not be put on the line {line}")
        session.wait_for(f"the result list described as one of {expected} with the caret on {line}",
                         lambda: memo.description in expected,
                         seen=lambda: f"it is described as '{memo.description}'")


def check_line_described_where_the_caret_stands(session):
    """After the first check of the examples' exchange: the caret moved onto each line of the list makes
    that line's facts (its code, Tab file line and field, status) and since when it is listed the list's
    description."""
    memo = session.find(session.window(), session.pyatspi.ROLE_TEXT, RESULT_LIST)
    lines = memo.queryText().getText(0, -1).splitlines()
    expect(lines == EXAMPLE_ILLEGAL_PHONES,
           f"the result list reads {lines}, expected the example's {EXAMPLE_ILLEGAL_PHONES}")
    expect_lines_described(session, lambda line: [f"{EXAMPLE_LINE_FACTS[line]}; listed since {day} (1 check)"
                                                  for day in session.check_days])


def check_new_line_read_after_a_second_check(session):
    """A second check of the examples' exchange with a Tab file in which 2103 is in use: its line says it
    is new since the first check and its text is bold (the text attributes a screen reader reads); every
    other line says it has been listed in two checks."""
    pyatspi = session.pyatspi
    window = session.window()
    with open(os.path.join(session.examples, "Tab.txt"), newline="") as example:
        tab = example.read()
    # Code 220F (2103) is the last field of the line of 2200: 07, not in use under State (MW); 00 is.
    first_line = next(line for line in tab.splitlines() if line.startswith("2200"))
    expect(first_line.endswith("07"), f"the examples' Tab file changed: its line of 2200 reads {first_line!r}")
    second_tab = os.path.join(session.scratch, "Tab-second.txt")
    with open(second_tab, "w", newline="") as written:
        written.write(tab.replace(first_line, first_line[:-2] + "00"))
    session.press(session.find(window, pyatspi.ROLE_PUSH_BUTTON, "Start"))
    for title, path in zip(INPUT_DIALOGS, [os.path.join(session.examples, "Cos.dat"),
                                           os.path.join(session.examples, "Directory.xls"), second_tab]):
        session.choose_file(title, "Open", path)
    box = session.find(window, pyatspi.ROLE_TEXT, COUNT_BOX)
    session.wait_for("the count box reads 6", lambda: box.queryText().getText(0, -1) == "6",
                     seen=lambda: f"it reads '{box.queryText().getText(0, -1)}'")
    expected_lines = ["1024", "2103", "2111", "3302", "4403", "5501"]
    memo = session.find(window, pyatspi.ROLE_TEXT, RESULT_LIST)
    text = memo.queryText()
    lines = text.getText(0, -1).splitlines()
    expect(lines == expected_lines, f"the result list reads {lines}, expected {expected_lines}")

    new_facts = '2103: code 220F, Tab file line 3, field 16, status "00"'
    expect_lines_described(session, lambda line: (
        [f"{new_facts}; new since the check of {day}" for day in session.check_days] if line == "2103"
        else [f"{EXAMPLE_LINE_FACTS[line]}; listed since {day} (2 checks)" for day in session.check_days]))

    def bold(offset):
        # The attributes as Qt gives them: "weight:bold;size:-1;...;family-name:\"MS Sans Serif\"".
        attributes, _, _ = text.getAttributes(offset)
        pairs = dict(pair.split(":", 1) for pair in attributes.split(";") if ":" in pair)
        return pairs.get("weight", "").strip() in ("bold", "700")
    bold_lines = [line for line, offset in zip(lines, line_starts(lines)) if bold(offset)]
    expect(bold_lines == ["2103"],
           f"the bold lines are {bold_lines}, expected ['2103'] alone; the attributes of each line: "
           f"{[text.getAttributes(offset)[0] for offset in line_starts(lines)]}")


READING_CHECKS = [
    check_window_is_frame_named_by_caption,
    check_result_list_named,
    check_count_box_labelled_by_its_label,
    check_commands_described,
    check_busy_notice_not_listed_while_hidden,
]
DRIVING_CHECKS = [
    check_error_box_is_alert,
    check_warning_box_is_alert,
    check_busy_notice_announced_while_shown_and_results_read,
    check_line_described_where_the_caret_stands,
    check_new_line_read_after_a_second_check,
]


def run_check(check, session):
    try:
        check(session)
    except CheckFailure as failure:
        print(f"FAIL {check.__name__}: {failure}")
        return False
    except Exception:  # a bus call that failed: say where
        print(f"FAIL {check.__name__}: the check broke off:\n{traceback.format_exc()}")
        return False
    print(f"PASS {check.__name__}")
    return True


def program_environment():
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    # In the sanitizer build: libxkbcommon-x11, which Qt's xcb platform uses, hands strndup() a name that
    # is not NUL-terminated, as strndup allows; AddressSanitizer's strict_string_checks reads such a string
    # up to a NUL and reports the bytes past the buffer. Every other option stays as the caller set it.
    asan = os.environ.get("ASAN_OPTIONS")
    environment["ASAN_OPTIONS"] = (asan + ":" if asan else "") + "strict_string_checks=0"
    return environment


def run_all(session):
    """Runs the checks and prints the count; gives whether all passed."""
    passed = failed = skipped = 0
    for check in READING_CHECKS:
        if run_check(check, session):
            passed += 1
        else:
            failed += 1
    for index, check in enumerate(DRIVING_CHECKS):
        if run_check(check, session):
            passed += 1
            continue
        failed += 1
        later = DRIVING_CHECKS[index + 1:]
        if later:
            skipped = len(later)
            print(f"NOT RUN (the window is left as the failure left it): "
                  f"{', '.join(skip.__name__ for skip in later)}")
        break
    if failed:
        print("The program's output:\n" + session.program_output())
    print(f"{passed} passed, {failed} failed" + (f", {skipped} skipped" if skipped else ""))
    return failed == 0


def run_checks(program, examples, run_scratch):
    # Inside the run's scratch folder, which the outer run removes whatever happens here.
    scratch = os.path.join(run_scratch, "files")
    os.mkdir(scratch)
    launcher = launch_accessibility_bus()
    events = ("object:children-changed", "object:state-changed:showing")
    session = None
    try:
        pyatspi = load_pyatspi()
        from gi.repository import Atspi

        # Screen readers allow a slow answer; the sanitizer build answers slowly.
        Atspi.set_timeout(5000, 15000)
        # Every read goes to the program, not to a copy kept from earlier.
        pyatspi.Registry.getDesktop(0).set_cache_mask(Atspi.Cache.NONE)
        session = Session(pyatspi, None, open(os.path.join(scratch, "program.log"), "w"), scratch, examples)
        # The listeners are registered before the program starts, so that it sends these events from the
        # first.
        pyatspi.Registry.registerEventListener(session.record_event, *events)
        session.program = subprocess.Popen([program], cwd=scratch, env=program_environment(),
                                           stdin=subprocess.DEVNULL, stdout=session.log,
                                           stderr=subprocess.STDOUT)
        try:
            session.window()
        except CheckFailure as failure:
            print(f"FAIL: {failure}\nThe program's output:\n{session.program_output()}")
            return 1
        return 0 if run_all(session) else 1
    finally:
        if session is not None:
            session.pyatspi.Registry.deregisterEventListener(session.record_event, *events)
            if session.program is not None:
                end_process(session.program)
            session.log.close()
        end_process(launcher)


def main(arguments):
    if len(arguments) != 2:
        print("Usage: accessibility_test.py PROGRAM EXAMPLES_DIR", file=sys.stderr)
        return 2
    program, examples = (os.path.abspath(argument) for argument in arguments)
    # A stop from outside (ctest's time limit) still ends what was started.
    signal.signal(signal.SIGTERM, lambda number, frame: sys.exit(1))
    if not os.environ.get(INNER_MARK):
        return run_in_private_session([program, examples])
    try:
        return run_checks(program, examples, os.environ[INNER_MARK])
    except CheckFailure as failure:
        print(f"FAIL: {failure}")
        return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
