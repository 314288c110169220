#!/usr/bin/env python3
"""Serves the browser build (build/web) over HTTP: the wasm with its own type, no caching of the page's files."""
import argparse
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream"}

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if self.server.quiet:
            return
        super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--directory", default="build/web")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080, help="0 picks a free port")
    parser.add_argument("--quiet", action="store_true")
    arguments = parser.parse_args()
    handler = functools.partial(Handler, directory=arguments.directory)
    with http.server.ThreadingHTTPServer((arguments.host, arguments.port), handler) as server:
        server.quiet = arguments.quiet
        host, port = server.server_address[:2]
        print(f"serving {arguments.directory} on http://{host}:{port}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
