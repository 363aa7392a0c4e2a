"""What the SDL and the Wine scripts check of shell-demo alike: the clicks posted as mouseDown and
mouseUp, and the keys with the character and modifiers each must arrive with."""
from e2e_support import check, run

# (xdotool key names, character code, modifiers, what is typed)
KEY_CASES = [
    (["a"], 0x61, 0x0001, "a letter"),
    (["shift+a"], 0x41, 0x0201, "Shift with a letter"),
    (["ctrl+b"], 0x42, 0x0101, "Ctrl+B as the capital with cmdKey"),
    (["Left"], 0x1C, 0x0001, "the left arrow"),
    (["Home"], 0x01, 0x0001, "Home"),
    (["F1"], 0x10, 0x0001, "F1"),
    (["Return"], 0x0D, 0x0001, "Return"),
]


def check_clicks(demo, wid):
    """A left click at (100, 120) posts mouseDown and mouseUp there; a right click at (300, 200)
    posts mouseDown (the caller checks its mouseUp where the host reports it)."""
    run("xdotool", "mousemove", "--window", wid, "100", "120")
    run("xdotool", "click", "1")
    check(demo.expect(r"mouseDown h=100 v=120 modifiers=0x0081") is not None, "a left click posts mouseDown")
    check(demo.expect(r"mouseUp h=100 v=120 modifiers=0x0001") is not None, "and mouseUp")
    run("xdotool", "mousemove", "--window", wid, "300", "200")
    run("xdotool", "click", "3")
    check(demo.expect(r"mouseDown h=300 v=200 modifiers=0x0081") is not None, "a right click posts mouseDown")
