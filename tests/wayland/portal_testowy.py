#!/usr/bin/python3
"""The portal backend of the Wayland tests (org.freedesktop.impl.portal.*), behind the real
xdg-desktop-portal frontend. What it answers is read at each call from the file in
PELMORA_PORTAL_STAN, lines "key value":
  tryby N      AvailableCursorModes (7: metadata offered; 3: not)
  start N      the Start response (0 granted, 1 the user refused)
  strumien NODE X Y W H   one stream of the cast (repeated)
  pick N       the PickColor response (0 unless said)
  zwloka MS    how long Start waits before answering, as a dialog the user reads (0 unless said)
Every call is written to standard output, one line each. The test's own method ZamknijSesje
(interface org.pelmora.Test) closes every open session as the desktop does when the user stops
sharing: the session's Closed signal."""
import os
import dbus, dbus.service, dbus.mainloop.glib
from gi.repository import GLib

IMPL = 'org.freedesktop.impl.portal.'
dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
name = dbus.service.BusName(IMPL + 'desktop.pelmoratest', bus)


def log(*a):
    print(*a, flush=True)


def stan():
    s = {'tryby': 7, 'start': 0, 'pick': 0, 'zwloka': 0, 'strumienie': []}
    with open(os.environ['PELMORA_PORTAL_STAN']) as f:
        for line in f:
            w = line.split()
            if not w:
                continue
            if w[0] == 'strumien':
                s['strumienie'].append([int(x) for x in w[1:6]])
            else:
                s[w[0]] = int(w[1])
    return s


class Session(dbus.service.Object):
    def __init__(self, path):
        super().__init__(bus, path)
        self.options = {}

    @dbus.service.method(IMPL + 'Session')
    def Close(self):
        log('Close')
        sessions.pop(str(self._object_path), None)
        if self._locations:
            self.remove_from_connection()

    @dbus.service.signal(IMPL + 'Session', signature='')
    def Closed(self):
        pass


sessions = {}


class Portal(dbus.service.Object):
    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature='ss', out_signature='v')
    def Get(self, iface, prop):
        return self.GetAll(iface)[prop]

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature='s', out_signature='a{sv}')
    def GetAll(self, iface):
        if iface == IMPL + 'ScreenCast':
            return {'version': dbus.UInt32(4), 'AvailableSourceTypes': dbus.UInt32(1),
                    'AvailableCursorModes': dbus.UInt32(stan()['tryby'])}
        if iface == IMPL + 'Screenshot':
            return {'version': dbus.UInt32(2)}
        return {}

    @dbus.service.method(IMPL + 'ScreenCast', in_signature='oosa{sv}', out_signature='ua{sv}')
    def CreateSession(self, handle, session_handle, app_id, options):
        sessions[str(session_handle)] = Session(session_handle)
        log('CreateSession')
        return (0, {'session_id': 'pelmoratest'})

    @dbus.service.method(IMPL + 'ScreenCast', in_signature='oosa{sv}', out_signature='ua{sv}')
    def SelectSources(self, handle, session_handle, app_id, options):
        sessions[str(session_handle)].options = dict(options)
        shown = {str(k): (str(v[0]) + ':' + str(v[2]) if k == 'restore_data' else int(v))
                 for k, v in options.items()}
        log('SelectSources', ' '.join('%s=%s' % kv for kv in sorted(shown.items())))
        return (0, {})

    @dbus.service.method(IMPL + 'ScreenCast', in_signature='oossa{sv}', out_signature='ua{sv}',
                         async_callbacks=('odpowiedz', 'blad'))
    def Start(self, handle, session_handle, app_id, parent_window, options, odpowiedz, blad):
        s = stan()
        log('Start', 'response=%d' % s['start'], 'parent=%s' % parent_window)
        if s['zwloka']:
            GLib.timeout_add(s['zwloka'], lambda: odpowiedz(*self.start(session_handle, s)) and False)
        else:
            odpowiedz(*self.start(session_handle, s))

    def start(self, session_handle, s):
        if str(session_handle) not in sessions:
            return (2, {})
        o = sessions[str(session_handle)].options
        if s['start'] != 0:
            return (s['start'], {})
        streams = [dbus.Struct((dbus.UInt32(n), dbus.Dictionary(
            {'position': dbus.Struct((x, y), signature='ii'), 'size': dbus.Struct((w, h), signature='ii'),
             'source_type': dbus.UInt32(1)}, signature='sv')), signature='ua{sv}')
            for n, x, y, w, h in s['strumienie']]
        results = {'streams': dbus.Array(streams, signature='(ua{sv})')}
        persist = int(o.get('persist_mode', 0))
        if persist:
            # Each cast gives a new restore datum, as real backends do.
            Portal.numer += 1
            results['persist_mode'] = dbus.UInt32(persist)
            results['restore_data'] = dbus.Struct(
                ('pelmoratest', dbus.UInt32(1), dbus.String('zgoda-%d' % Portal.numer, variant_level=1)),
                signature='suv')
        return (0, results)

    numer = 0

    @dbus.service.method(IMPL + 'Screenshot', in_signature='ossa{sv}', out_signature='ua{sv}')
    def PickColor(self, handle, app_id, parent_window, options):
        log('PickColor')
        if stan()['pick'] != 0:
            return (stan()['pick'], {})
        return (0, {'color': dbus.Struct((1.0, 0.5019607843137255, 0.0), signature='ddd')})

    @dbus.service.method(IMPL + 'Screenshot', in_signature='ossa{sv}', out_signature='ua{sv}')
    def Screenshot(self, handle, app_id, parent_window, options):
        return (2, {})

    @dbus.service.method(IMPL + 'Access', in_signature='osssssa{sv}', out_signature='ua{sv}')
    def AccessDialog(self, handle, app_id, parent_window, title, subtitle, body, options):
        return (0, {})


    @dbus.service.method('org.pelmora.Test')
    def ZamknijSesje(self):
        for path, s in list(sessions.items()):
            log('Closed')
            s.Closed()
            del sessions[path]


Portal(bus, '/org/freedesktop/portal/desktop')
log('ready')
GLib.MainLoop().run()
