// Version-3 routes of the main API: hosting and its settings, spectators, analysis, problem
// reports, the developer game code and the ping.
'use strict';

const express = require('express');
const rest = require('../lib/rest');
const control = require('../lib/control');
const { onReset } = require('../lib/state');

// Problem reports as received, newest last: { fields: [[name, value], ...], authorization }.
const reports = [];

function router() {
  const r = express.Router();

  rest.route(r, 'post', 'v3/report-problem', (req, res) => {
    const { pairs, fields } = rest.form(req);
    if (fields.pass !== rest.apiPassword()) return rest.refuse(res, 'WRONG_PASS');
    if (!fields.message) return rest.refuse(res, 'NO_MESSAGE');
    reports.push({ fields: pairs, authorization: req.headers.authorization || null });
    res.json({ success: true });
  });

  return r;
}

// GET /_control/v3/reports: the problem reports received.
control.register((r) => r.get('/v3/reports', (req, res) => res.json(reports)));
onReset(() => { reports.length = 0; });

module.exports = { router };
