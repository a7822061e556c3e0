"""`cimhost console`: another object manager behind it, asked by the clients that one has itself."""

import http.client
import json
import pathlib
import re
import signal
import socket
import ssl
import subprocess
import tempfile
import unittest

from host import BASE_SERVER, BUILD, Host
from indications_test import SubscribedCase
from wire import call

PROGRAM = BUILD / "cimhost/cimhost"
SECONDS = "160"


class Console:
    """`cimhost console` on a free port; use with `with`."""

    def __init__(self, target, *options):
        command = [PROGRAM, "console", "--target", target, "--port", "0", "--max-seconds", SECONDS, *options]
        self._errors = tempfile.TemporaryFile("w+")
        self.process = subprocess.Popen([str(word) for word in command], stdout=subprocess.PIPE,
                                        stderr=self._errors, text=True)
        ready = self.process.stdout.readline()
        found = re.fullmatch(r"cimhost shows (\S+) at http://127\.0\.0\.1:(\d+)/\n", ready)
        if not found:
            raise RuntimeError(f"cimhost console did not start: {ready}{self.errors()}")
        self.target, self.port = found.group(1), int(found.group(2))

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.process.send_signal(signal.SIGTERM)
        status = self.process.wait(timeout=30)
        self.process.stdout.close()
        self._errors.close()
        if status != 0:
            raise RuntimeError(f"cimhost console ended with {status}")

    def errors(self):
        self._errors.seek(0)
        return self._errors.read()

    def events(self):
        """A generator of (name, data) of the stream's events."""
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=60)
        try:
            connection.request("GET", "/events")
            reply = connection.getresponse()
            name = ""
            for line in reply:
                text = line.decode().rstrip("\n")
                if text.startswith("event: "):
                    name = text[7:]
                elif text.startswith("data: "):
                    yield name, json.loads(text[6:])
        finally:
            connection.close()


def ask(connection, body, operation, headers=None):
    """Status and body of a request of CIM-XML."""
    connection.request("POST", "/cimom", body, {
        "Content-Type": 'application/xml; charset="utf-8"', "CIMOperation": "MethodCall",
        "CIMMethod": operation, "CIMObject": "root%2Fktq", **(headers or {})})
    reply = connection.getresponse()
    return reply.status, reply.read()


def free_port():
    with socket.create_server(("127.0.0.1", 0)) as server:
        return server.getsockname()[1]


class ConsoleOfASecuredServer(unittest.TestCase):
    USER = "fred:open sesame"

    @classmethod
    def setUpClass(cls):
        folder = tempfile.TemporaryDirectory()
        cls.addClassCleanup(folder.cleanup)
        folder = pathlib.Path(folder.name)
        cls.certificate, key, users = folder / "cert.pem", folder / "key.pem", folder / "users"
        subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
                        "-days", "2", "-subj", "/CN=localhost", "-addext", "subjectAltName=DNS:localhost",
                        "-keyout", key, "-out", cls.certificate], stderr=subprocess.DEVNULL, timeout=60, check=True)
        subprocess.run([PROGRAM, "passwd", users, "fred"], input="open sesame\n", text=True, timeout=30, check=True)
        cls.host = Host("--tls-cert", cls.certificate, "--tls-key", key, "--password-file", users)
        cls.addClassCleanup(cls.host.stop)
        cls.target = f"https://localhost:{cls.host.port}"

    def wbemcli(self, operation, url, *options):
        done = subprocess.run(["wbemcli", operation, *map(str, options), url], stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, text=True, timeout=60, check=False)
        # wbemcli puts the place that it asked before what it prints.
        return done.returncode, re.sub(r"(localhost|127\.0\.0\.1):\d+/", "PLACE/", done.stdout)

    def test_clients_are_answered_as_the_server_answers_them(self):
        asked = (("ein", ":PYL_ComputerSystem"), ("ei", ":PYL_OperatingSystem"), ("ecn", ""), ("gc", ":CIM_Fan"),
                 ("ei", ":PYL_Unheard"))
        with Console(self.target, "--ca", self.certificate) as console:
            self.assertEqual(self.target, console.target)
            for user in (self.USER, "fred:wrong"):
                for operation, target in asked:
                    with self.subTest(operation, target=target, user=user):
                        direct = self.wbemcli(operation, self.host.url(target, host="localhost", user=user),
                                              "-cacert", self.certificate)
                        passed = self.wbemcli(operation, f"http://{user}@127.0.0.1:{console.port}/root/ktq{target}")
                        self.assertEqual(direct, passed)

    def test_messages_come_byte_by_byte(self):
        context = ssl.create_default_context(cafile=self.certificate)
        direct = http.client.HTTPSConnection("localhost", self.host.port, context=context, timeout=60)
        self.addCleanup(direct.close)
        login = {"Authorization": "Basic ZnJlZDpvcGVuIHNlc2FtZQ=="}
        with Console(self.target, "--ca", self.certificate) as console:
            passed = http.client.HTTPConnection("127.0.0.1", console.port, timeout=60)
            for operation, parameters in (
                    ("EnumerateClasses", '<IPARAMVALUE NAME="DeepInheritance"><VALUE>TRUE</VALUE></IPARAMVALUE>'),
                    ("EnumerateClassNames", ""),
                    ("GetClass", '<IPARAMVALUE NAME="ClassName"><CLASSNAME NAME="None"/></IPARAMVALUE>')):
                with self.subTest(operation):
                    body = call(parameters, operation=operation)
                    answer = ask(direct, body, operation, login)
                    self.assertEqual(200, answer[0])
                    self.assertEqual(answer, ask(passed, body, operation, login))
            self.assertEqual(401, ask(passed, call(), "EnumerateClassNames")[0])
            passed.close()

    def test_a_server_that_is_not_proven_gets_no_password(self):
        with Console(self.target) as console:
            connection = http.client.HTTPConnection("127.0.0.1", console.port, timeout=60)
            status, words = ask(connection, call(), "EnumerateClassNames", {"Authorization": "Basic YTpi"})
            connection.close()
            self.assertEqual(502, status)
            self.assertIn(b"its certificate is signed by itself alone", words)
            self.assertEqual("", console.errors())

    def test_an_unproven_server_is_a_warning_at_each_start(self):
        with Console(self.target, "--insecure") as console:
            self.assertIn("cimhost: warning: --insecure: whoever answers as localhost", console.errors())
            status, _ = self.wbemcli("ein", f"http://{self.USER}@127.0.0.1:{console.port}/root/ktq:PYL_ComputerSystem")
            self.assertEqual(0, status)

    def test_pages_of_other_sites_do_not_reach_the_server(self):
        with Console(self.target, "--ca", self.certificate) as console:
            for expected, headers in ((403, {"Origin": "http://evil.example"}),
                                      (403, {"Sec-Fetch-Site": "cross-site"}),
                                      (421, {"Host": "evil.example"})):
                for method, path in (("POST", "/cimom"), ("GET", "/events")):
                    with self.subTest(method, **headers):
                        connection = http.client.HTTPConnection("127.0.0.1", console.port, timeout=60)
                        connection.request(method, path, None, {"CIMOperation": "MethodCall", **headers})
                        self.assertEqual(expected, connection.getresponse().status)
                        connection.close()


class ConsoleOfAServerThatEnds(unittest.TestCase):
    def serve(self, port):
        process = subprocess.Popen([str(word) for word in (PROGRAM, "serve", "--port", port, "--max-seconds", SECONDS,
                                                           *BASE_SERVER)], stdout=subprocess.PIPE, text=True)
        self.addCleanup(process.stdout.close)
        self.addCleanup(process.wait)
        self.addCleanup(process.kill)
        self.assertIn("ready", process.stdout.readline())
        return process

    def test_its_end_is_told_and_its_new_start_noticed(self):
        port = free_port()
        server = self.serve(port)
        with Console(f"http://127.0.0.1:{port}") as console:
            connection = http.client.HTTPConnection("127.0.0.1", console.port, timeout=60)
            self.addCleanup(connection.close)
            self.assertEqual(200, ask(connection, call(), "EnumerateClassNames")[0])
            server.kill()
            server.wait()
            status, words = ask(connection, call(), "EnumerateClassNames")
            self.assertEqual(502, status)
            self.assertEqual(f"No answer from http://127.0.0.1:{port}: cannot connect to 127.0.0.1:{port}: "
                             "Connection refused.\n", words.decode())
            self.serve(port)
            self.assertEqual(200, ask(connection, call(), "EnumerateClassNames")[0])

    def test_a_command_line_that_makes_no_sense_is_refused(self):
        for options in ((), ("--target", "cim.example"), ("--target", "https://a", "--ca", "x", "--insecure"),
                        ("--target", "https://a", "--listen-port", "1")):
            done = subprocess.run([PROGRAM, "console", *options], stderr=subprocess.PIPE, timeout=60, check=False)
            self.assertEqual(2, done.returncode, options)


class ConsoleOfIndications(SubscribedCase):
    def alerts_of(self, console, ring):
        """The first event after `ring` that is an alert; ring is called when the stream is there."""
        events = console.events()
        name, hello = next(events)
        self.assertEqual("hello", name)
        self.assertEqual(console.target, hello["target"])
        ring(hello["destination"])
        alert = next(data for name, data in events if name == "alert")
        events.close()
        return alert

    def test_requests_and_alerts_are_events(self):
        def ring(destination):
            self.assertEqual(f"http://127.0.0.1:{console.port}/", destination)
            self.subscribe(destination)
            self.ring()

        with Console(f"http://127.0.0.1:{self.host.port}") as console:
            alert = self.alerts_of(console, ring)
            self.assertRegex(alert["instance"], r'^<INSTANCE CLASSNAME="TST_Alarm">')
            self.assertEqual("d", alert["filter"])
            self.unsubscribe()
            events = console.events()
            next(events)
            connection = http.client.HTTPConnection("127.0.0.1", console.port, timeout=60)
            ask(connection, call(namespace="root/test"), "EnumerateClassNames", {"CIMObject": "root/test"})
            connection.close()
            name, request = next(events)
            events.close()
            self.assertEqual(("request", "EnumerateClassNames", "root/test", 200),
                             (name, request["operation"], request["object"], request["status"]))

    def test_indications_come_by_a_door_of_their_own(self):
        def ring(destination):
            self.assertNotIn(f":{console.port}/", destination)
            self.subscribe(destination)
            self.ring()

        with Console(f"http://127.0.0.1:{self.host.port}", "--listen", "127.0.0.1") as console:
            self.assertIn("TST_Alarm", self.alerts_of(console, ring)["instance"])
            self.unsubscribe()


if __name__ == "__main__":
    unittest.main()
