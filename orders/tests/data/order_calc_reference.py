#!/usr/bin/env python3
"""Reference of the order calculation, written apart from the C++ one: Python floats,
round(x, 4) and exact products through Fraction. Prints the table test_order_arith reads:

    python3 order_calc_reference.py > order_calc_reference.txt

Values in the table are raw counts of ten-thousandths."""
from decimal import Decimal
from fractions import Fraction

S = 10000


def raw(text):
    return int(Decimal(text) * S)


def dbl(r):
    return r / S


def r4(x):
    return int(Decimal(repr(round(x, 4))) * S)


def prod(a, b):
    return round(Fraction(a * b, S))


def pct(p, b):
    return dbl(p) / 100 * dbl(b)


def less(b, p):
    return r4(dbl(b) - pct(p, b))


def short(r):
    s = str(Decimal(r) / S)
    if '.' in s:
        s = s.rstrip('0').rstrip('.')
    return s.replace('.', ',')


def item_step(it, o, run):
    v = it['price']
    q = sum(it['sizes']) or it['qty']
    run['Q'] += dbl(q)
    msgs = cnt = 0
    d = it['disc']
    if it['outlet'] and d:
        msgs += 1; cnt += 1; d = 0
    if d:
        run['TOTDES'] = r4(dbl(run['TOTDES']) + pct(d, v) * dbl(q)); v = less(v, d)
    des = ''
    marked = False
    for p in it['chain']:
        if it['outlet']:
            if p and not marked:
                marked = True
            continue
        if not p:
            continue
        des += short(p) + '% '
        run['TOTDES'] = r4(dbl(run['TOTDES']) + pct(p, v) * dbl(q)); v = less(v, p)
    if marked:
        msgs += 1; cnt += 1

    def chain_on(b, chain, count_disc):
        nonlocal msgs, cnt
        if it['outlet']:
            if chain and chain[0]:
                msgs += 1; cnt += 1
            return b
        for p in chain:
            if not p:
                continue
            if count_disc:
                run['TOTDES'] = r4(dbl(run['TOTDES']) + pct(p, b) * dbl(q))
            b = less(b, p)
        return b

    f = chain_on(v, o['final'], not o['incitens'])
    if not o['incitens']:
        v = f
    P = o['perc']
    spd = spf = 0
    if P:
        # the share divides the fixed-point product by 100 exactly, halves to even
        spd = round(Fraction(prod(f, P), 100))
        spf = round(Fraction(prod(f, 100 * S - P), 100))
    spd = chain_on(spd, o['nf1'], True)
    spf = chain_on(spf, o['nf2'], True)
    u = v
    i = 0 if o['ipioff'] else it['ipi']
    s = it['st']
    if P:
        if o['exempt']:
            i = s = 0
        b = r4(pct(P, v))
        ipi = r4(pct(i, b)); run['TOTIPI'] += dbl(prod(ipi, q)); b += ipi
        st = r4(pct(s, b)); run['TOTSUBTRI'] += dbl(prod(st, q)); b += st
        v = less(v, P) + b
    elif not o['exempt']:
        if not o['si']:
            ipi = r4(pct(i, v)); v += ipi; run['TOTIPI'] += dbl(prod(ipi, q))
        if not o['sb']:
            st = r4(pct(s, v)); run['TOTSUBTRI'] += dbl(prod(st, q)); v += st
    run['V'] += dbl(prod(v, q))
    run['N'] += cnt
    return dict(q=q, u=u, v=v, f=f, spd=spd, spf=spf, total=prod(v, q), msgs=msgs, count=cnt, des=des)


def order(o, items):
    run = dict(TOTDES=0, V=0.0, Q=0.0, TOTIPI=0.0, TOTSUBTRI=0.0, N=0)
    lines = [item_step(it, o, run) for it in items]
    totped = r4(run['V'])
    if o['incitens']:
        w = r4(run['V'])
        for p in o['final']:
            if p:
                run['TOTDES'] = r4(dbl(run['TOTDES']) + pct(p, w)); w = less(w, p)
        run['V'] = dbl(w)
        for k in ('TOTIPI', 'TOTSUBTRI'):
            x = r4(run[k])
            for p in o['final']:
                if p:
                    x = less(x, p)
            run[k] = dbl(x)
    totals = dict(totped=totped, value=r4(run['V']), totdes=run['TOTDES'], quantity=r4(run['Q']),
                  totipi=r4(run['TOTIPI']), totsubtri=r4(run['TOTSUBTRI']), outlet=run['N'])
    return lines, totals


def L(text):
    return [raw(x) for x in text.split()] if text else []


def O(**kw):
    o = dict(final='', perc='0', nf1='', nf2='', ipioff=0, exempt=0, si=0, sb=0, incitens=0)
    o.update(kw)
    for k in ('final', 'nf1', 'nf2'):
        o[k] = L(o[k])
    o['perc'] = raw(o['perc'])
    return o


def I(price, qty='1', sizes='', disc='0', chain='', ipi='0', st='0', outlet=0):
    return dict(price=raw(price), qty=raw(qty), sizes=L(sizes), disc=raw(disc), chain=L(chain),
                ipi=raw(ipi), st=raw(st), outlet=outlet)


CASES = [
    ('chain 10 then 5, quantity 2', O(), [I('100', '2', disc='10', chain='10 5')]),
    ('final 10 in the prices', O(final='10'), [I('100', '2', disc='10', chain='10 5')]),
    ('final 10 on the total', O(final='10', incitens=1), [I('100', '2', disc='10', chain='10 5')]),
    ('split 60 with IPI 10', O(perc='60'), [I('100', '1', ipi='10')]),
    ('split ignores SI and SB', O(perc='60', si=1, sb=1), [I('100', '1', ipi='10')]),
    ('split on sizes, q everywhere', O(perc='60'), [I('100', '5', sizes='1 2', ipi='10', st='5')]),
    ('imported: final 10 on the total', O(final='10', incitens=1), [I('100', '2')]),
    ('typed line with IPI 10', O(), [I('100', '3', disc='10', chain='5 2', ipi='10')]),
    ('worked example with IPI and ST', O(), [I('100', '12', disc='10', chain='5 2.5', ipi='10', st='5')]),
    ('tie 1,0001 less 50', O(), [I('1.0001', '1', disc='50')]),
    ('tie 1,0007 less 50', O(), [I('1.0007', '1', disc='50')]),
    ('tie 83,3635 IPI 10', O(), [I('83.3635', '1', ipi='10')]),
    ('1,17 less 10 then 5', O(), [I('1.17', '1', chain='10 5')]),
    ('1,67 less 7,5 then 5', O(), [I('1.67', '1', chain='7.5 5')]),
    ('1.207.685 less 20,721', O(), [I('1207685', '1', disc='20.721')]),
    ('1.207.685 IPI 20,721', O(), [I('1207685', '1', ipi='20.721')]),
    ('outlet: two messages', O(), [I('100', '2', disc='5', chain='10 5', outlet=1)]),
    ('outlet with final and invoiced lists', O(final='10', perc='50', nf1='5', nf2='0 3'),
     [I('100', '1', chain='0 5', outlet=1)]),
    ('exempt customer', O(exempt=1), [I('100', '2', ipi='10', st='5')]),
    ('exempt customer, split', O(exempt=1, perc='60'), [I('100', '2', ipi='10', st='5')]),
    ('IPI off for the company', O(ipioff=1), [I('100', '2', ipi='10', st='5')]),
    ('SI', O(si=1), [I('100', '2', ipi='10', st='5')]),
    ('SB', O(sb=1), [I('100', '2', ipi='10', st='5')]),
    ('invoiced lists cascade', O(perc='60', nf1='10 5', nf2='20'), [I('100', '3', disc='10')]),
    ('sizes over the stored quantity', O(), [I('10', '99', sizes='1 2 3')]),
    ('two lines, final on the total with taxes', O(final='10 5', incitens=1),
     [I('33.3333', '7', disc='3', ipi='12', st='7.5'), I('1.1', '13', chain='2.5', ipi='5')]),
    ('no items', O(final='10'), []),
    ('share tie 2,85 x 10 at 50,5 with PD 10', O(perc='50.5', nf1='10'), [I('2.85', '10')]),
    ('sizes under the stored quantity, split, final on the total', O(perc='40', final='5', incitens=1),
     [I('12.5', '30', sizes='4 0 3', ipi='10', st='4')]),
]


def main():
    print('# case name | order | items; expectations. Generated by order_calc_reference.py.')
    for name, o, items in CASES:
        lines, totals = order(o, items)
        print('case', name)
        print('order', ' '.join('%s=%s' % (k, ','.join(map(str, v)) if isinstance(v, list) else v)
                                for k, v in o.items()))
        for it, r in zip(items, lines):
            print('item', ' '.join('%s=%s' % (k, ','.join(map(str, v)) if isinstance(v, list) else v)
                                   for k, v in it.items()))
            print('expect', ' '.join('%s=%s' % (k, v.replace(' ', '_')) if isinstance(v, str) else '%s=%s' % (k, v)
                                     for k, v in r.items()))
        print('totals', ' '.join('%s=%s' % kv for kv in totals.items()))


main()
