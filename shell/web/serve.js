// A static file server for the browser build, on the loopback address only. Every file is
// sent with "no-cache", so the page looks a sound up again at each request, as the game does.
// Usage: node shell/web/serve.js SITE_DIR [PORT]   (port 0: any free one; the address is printed)
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css',
  '.wasm': 'application/wasm', '.wav': 'audio/wav', '.ico': 'image/x-icon', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// Starts serving `root`; resolves to { server, url, log } where log lists "GET /name status"
// ("GET /name?query status" for a request with a query, as the service worker's own).
function serve(root, port = 0) {
  const base = fs.realpathSync(root);
  const log = [];
  const server = http.createServer((req, res) => {
    let name, query = '';
    try {
      const url = new URL(req.url, 'http://x');
      name = decodeURIComponent(url.pathname);
      query = url.search;
    } catch (e) {
      name = null;
    }
    let file = name && path.join(base, name.endsWith('/') ? name + 'index.html' : name);
    const send = (status, body, type) => {
      log.push(`${req.method} ${name}${query} ${status}`);
      res.writeHead(status, { 'Content-Type': type || 'text/plain', 'Cache-Control': 'no-cache' });
      res.end(req.method === 'HEAD' ? undefined : body);
    };
    if (req.method !== 'GET' && req.method !== 'HEAD') return send(405, 'method not allowed\n');
    // Only regular files inside the site, whatever the path says.
    try {
      file = fs.realpathSync(file);
    } catch (e) {
      return send(404, 'not found\n');
    }
    if (!file.startsWith(base + path.sep) && file !== base) return send(404, 'not found\n');
    let stat;
    try {
      stat = fs.statSync(file);
    } catch (e) {
      return send(404, 'not found\n');
    }
    if (!stat.isFile()) return send(404, 'not found\n');
    fs.readFile(file, (err, body) => {
      if (err) return send(404, 'not found\n');
      send(200, body, TYPES[path.extname(file)] || 'application/octet-stream');
    });
  });
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    server.listen(port, '127.0.0.1', () => {
      resolve({ server, url: `http://127.0.0.1:${server.address().port}/`, log });
    });
  });
}

module.exports = { serve };

if (require.main === module) {
  const [root, port] = process.argv.slice(2);
  if (!root) {
    console.error('usage: node serve.js SITE_DIR [PORT]');
    process.exit(2);
  }
  serve(root, Number(port || 0)).then(({ url }) => {
    console.log(`beachrally: serving ${root} at ${url}  (Ctrl+C stops)`);
  }, (err) => {
    console.error(`beachrally: cannot serve: ${err.message}`);
    process.exit(1);
  });
}
