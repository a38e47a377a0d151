// Generic test routes: echo what was sent, answer with a status, be slow, send many bytes.
'use strict';

const express = require('express');

function router() {
  const r = express.Router();

  r.all('/echo', (req, res) => {
    res.json({
      success: true,
      method: req.method,
      headers: req.headers,
      body: Buffer.isBuffer(req.body) ? req.body.toString('utf8') : '',
    });
  });

  r.all('/status/:code', (req, res) => {
    res.status(parseInt(req.params.code, 10)).json({ success: false, code: req.params.code });
  });

  r.all('/slow', (req, res) => {
    const ms = parseInt(req.query.ms || '10000', 10);
    const timer = setTimeout(() => res.json({ success: true, slow: ms }), ms);
    res.on('close', () => clearTimeout(timer));
  });

  r.get('/bytes', (req, res) => {
    const n = parseInt(req.query.n || '0', 10);
    res.set('Content-Type', req.query.type || 'application/octet-stream');
    res.send(Buffer.alloc(n, 0x41));
  });

  r.get('/redirect', (req, res) => res.redirect(302, req.query.to || '/echo'));

  return r;
}

module.exports = { router };
