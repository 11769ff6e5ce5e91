// A static file server for the web build's folder, on 127.0.0.1 only. It sends a file's
// precompressed copy (.br, else .gz) to a browser that takes that encoding, and lets the browser
// keep everything as long as it asks again before using it (the file names carry no version).
import {createHash} from 'node:crypto';
import {createServer} from 'node:http';
import {readFile} from 'node:fs/promises';
import {extname, join, normalize, sep} from 'node:path';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

const kEncodings = [['br', '.br'], ['gzip', '.gz']];

// The precompressed copy the request takes, else the file itself.
async function choose(file, accepted) {
  for (const [encoding, suffix] of kEncodings) {
    if (accepted.includes(encoding)) {
      const body = await readFile(file + suffix).catch(() => null);
      if (body) {
        return {body, encoding};
      }
    }
  }
  return {body: await readFile(file), encoding: null};
}

// Resolves with {url, close, sent}; the port is whatever the system gives. `sent` counts the
// bytes of the bodies sent, by file.
export function serve(folder) {
  const root = normalize(folder) + sep;
  const sent = new Map();
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const file = normalize(join(root, path === '/' ? 'index.html' : path));
    if (!file.startsWith(root)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const {body, encoding} = await choose(file, request.headers['accept-encoding'] || '');
      const tag = `"${createHash('sha1').update(body).digest('hex').slice(0, 16)}"`;
      const headers = {
        'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        'ETag': tag,
        'Vary': 'Accept-Encoding',
      };
      if (encoding) {
        headers['Content-Encoding'] = encoding;
      }
      if (request.headers['if-none-match'] === tag) {
        response.writeHead(304, headers).end();
        return;
      }
      sent.set(path, (sent.get(path) || 0) + body.length);
      response.writeHead(200, headers);
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        sent,
        close: () => new Promise((done) => server.close(done)),
      });
    });
  });
}
