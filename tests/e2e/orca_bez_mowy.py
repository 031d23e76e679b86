#!/usr/bin/python3
"""Orca with a logging stand-in in place of its speech server.

    orca_bez_mowy.py ZAPIS -- orca's own arguments
Every utterance goes to ZAPIS, one a line, and, as always, to Orca's debug log as SPEECH OUTPUT.
Only this Orca runs on the private bus it is given, so the check for other instances of the user's
Orca (which would be on other buses) is left out. The debug log is written line by line.
"""
import builtins
import importlib.machinery
import sys
import types

# Orca's command line first: it imports Orca's modules in the order they need (Orca 48's speech
# module, imported first, meets a circular import).
ladowacz = importlib.machinery.SourceFileLoader("orca_cli", "/usr/bin/orca")
cli = types.ModuleType("orca_cli")
cli.__file__ = "/usr/bin/orca"
ladowacz.exec_module(cli)

from orca import speech, speechserver  # noqa: E402


class Zapis(speechserver.SpeechServer):
    def __init__(self, sciezka):
        super().__init__()
        self.plik = open(sciezka, "a", buffering=1, encoding="utf-8")

    def getInfo(self):
        return ["Pelmora log", "pelmora-log"]

    def speak(self, text=None, acss=None, interrupt=True):
        if text:
            self.plik.write(text.replace("\n", " ") + "\n")

    def speakCharacter(self, character, acss=None):
        self.speak(character)

    def speakKeyEvent(self, event, acss=None):
        self.speak(event.getKeyName() if hasattr(event, "getKeyName") else str(event))

    def sayAll(self, utteranceIterator, progressCallback):
        for context, acss in utteranceIterator:
            self.speak(context.utterance)

    def shutdown(self):
        self.plik.close()


def main():
    zapis = sys.argv[1]
    argumenty = sys.argv[sys.argv.index("--") + 1:]

    def init():
        speech._speechserver = Zapis(zapis)
    speech.init = init

    # The debug log line by line, so that each utterance can be read as it comes.
    def otworz(plik, tryb="r", *args, **kwargs):
        if "b" not in tryb and not args and "buffering" not in kwargs:
            kwargs["buffering"] = 1
        return builtins.open(plik, tryb, *args, **kwargs)
    cli.open = otworz
    cli.otherOrcas = lambda: []
    cli.setProcessName = lambda nazwa: True
    sys.argv = ["orca", *argumenty]
    sys.exit(cli.main())


if __name__ == "__main__":
    main()
