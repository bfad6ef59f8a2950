#!/usr/bin/env python3
"""Reference of the quote calculation, written apart from the C++ one: Python decimal, each
rounding one step of the exact value to four decimals, halves to even. Prints the table
test_quote_calculation reads:

    python3 quote_calc_reference.py > quote_calc_reference.txt

Values in the table are raw counts of ten-thousandths; a case's `check` line holds the figures
worked out by hand for it, which the script asserts before printing. The fields ending in 2 are
the same quote for a company that stores money at two places: each line's total, IPI and ST
taken to the cent (halves to even) before they are summed (with position 15 the value sums the
lines' totals without taxes and their IPI and ST); what the final chain or the discount total
leaves is taken to the cent once."""
from decimal import Decimal, ROUND_HALF_EVEN

S = 10000
FOUR = Decimal('0.0001')


def R(x):
    return x.quantize(FOUR, rounding=ROUND_HALF_EVEN)


def cents(x):
    return x.quantize(Decimal('0.01'), rounding=ROUND_HALF_EVEN)


def raw(d):
    return int(d * S)


def D(text):
    return Decimal(text.replace(',', '.'))


def short(d):
    s = format(d.normalize(), 'f')
    return s.replace('.', ',')


def line(it, o, run, sh):
    at = sh or (lambda x: x)
    P = it['price']
    q = sum(it['sizes']) or it['qty']
    run['pieces'] += q
    d = it['disc']
    if d:
        run['totdes'] += R(R(P * d / 100) * q)
        P = R(P - P * d / 100)
    des = ''
    for p in it['chain']:
        des += short(p) + '% '
        if p:
            run['totdes'] += R(R(P * p / 100) * q)
            P = R(P - P * p / 100)
    F = P
    for p in o['final']:
        if p:
            if not o['incitens']:
                run['totdes'] += R(R(F * p / 100) * q)
            F = R(F - F * p / 100)
    if not o['incitens']:
        P = F
    N = P
    VI = VS = Decimal(0)
    i, s = it['ipi'], it['st']
    if o['perc']:
        if o['exempt']:
            i = s = Decimal(0)
        B = R(P * o['perc'] / 100)
        VI = R(B * i / 100)
        run['totipi'] += at(R(VI * q))
        B += VI
        VS = R(B * s / 100)
        run['totsubtri'] += at(R(VS * q))
        B += VS
        P = R(P - P * o['perc'] / 100) + B
    elif not o['exempt']:
        if not o['si']:
            VI = R(P * i / 100)
            P += VI
            run['totipi'] += at(R(VI * q))
        if not o['sb']:
            VS = R(P * s / 100)
            P += VS
            run['totsubtri'] += at(R(VS * q))
    gross, net = at(R(P * q)), at(R(N * q))
    if o['p15']:
        unit, total = N, net
    else:
        unit, total = (N if o['p37'] else P), gross
    # at the cent a line stored without taxes adds them to its total, so the lines add up to the
    # value less its taxes
    run['value'] += net + at(R(VI * q)) + at(R(VS * q)) if sh and o['p15'] else gross
    return {'q': q, 'u': N, 'v': P, 'unit': unit, 'ptotal': total, 'des': des}


def quote(o, items, sh=None):
    run = {k: Decimal(0) for k in ('value', 'totdes', 'totipi', 'totsubtri', 'pieces')}
    out = [line(it, o, run, sh) for it in items]
    desmul = ''.join(short(p) + '% ' for p in o['final'] if p)
    if o['incitens']:
        for p in o['final']:
            if p:
                run['totdes'] = R(run['totdes'] + run['value'] * p / 100)
                for k in ('value', 'totipi', 'totsubtri'):
                    run[k] = R(run[k] - run[k] * p / 100)
    if sh:
        for k in ('value', 'totdes', 'totipi', 'totsubtri'):
            run[k] = sh(run[k])
    run['desmul'] = desmul
    return out, run


BASE = dict(final=[D('2')], perc=D('0'), exempt=0, si=0, sb=0, incitens=0, p15=0, p37=0)
ITEM = dict(price=D('100'), qty=D('3'), sizes=[D('3')], disc=D('10'), chain=[D('5')], ipi=D('10'), st=D('5'))


def case(name, order=None, items=None, check=None):
    o = dict(BASE, **(order or {}))
    its = [dict(ITEM, **i) for i in (items if items is not None else [{}])]
    return name, o, its, check or {}


CASES = [
    case('worked example', check=dict(unit='96,7774', ptotal='290,3322', value='290,3322', totdes='48,63',
                                      totipi='25,137', totsubtri='13,8252', des='5% ', desmul='2% ')),
    case('final chain on the total', dict(incitens=1),
         check=dict(ptotal='296,2575', totdes='49,4252', value='290,3324', totipi='25,137', totsubtri='13,8254')),
    case('prices without taxes', dict(p15=1), check=dict(unit='83,79', ptotal='251,37', value='290,3322')),
    case('unit without taxes', dict(p37=1), check=dict(unit='83,79', ptotal='290,3322')),
    case('no ipi', dict(si=1), check=dict(totipi='0')),
    case('no st', dict(sb=1), check=dict(totsubtri='0')),
    case('exempt', dict(exempt=1), check=dict(totipi='0', totsubtri='0', value='251,37')),
    case('exempt with split', dict(exempt=1, perc=D('50')), check=dict(totipi='0', totsubtri='0')),
    case('invoiced share 50', dict(perc=D('50')), check=dict(v='90,2837')),
    case('invoiced share ignores the boxes', dict(perc=D('50'), si=1, sb=1), check=dict(v='90,2837')),
    case('recalculation example', dict(final=[]), [dict(chain=[D('5'), D('2,5')])],
         check=dict(v='96,2836', ptotal='288,8508', des='5% 2,5% ')),
    case('discount total per unit', dict(final=[]),
         [dict(price=D('83,3635'), disc=D('10'), chain=[], ipi=D('0'), st=D('0'))], check=dict(totdes='25,0092')),
    case('a half to even', dict(final=[]),
         [dict(price=D('1,0001'), qty=D('1'), sizes=[], disc=D('50'), chain=[], ipi=D('0'), st=D('0'))],
         check=dict(v='0,5', totdes='0,5')),
    case('zero row listed', dict(final=[D('0'), D('2')]), [dict(chain=[D('0'), D('5')])],
         check=dict(des='0% 5% ', desmul='2% ', value='290,3322')),
    case('no items', dict(final=[D('2'), D('2,5')]), [], check=dict(value='0', desmul='2% 2,5% ')),
    case('sizes all zero', items=[dict(sizes=[D('0'), D('0')], qty=D('4'))], check=dict(q='4', pieces='4')),
    case('sizes other than stored', items=[dict(sizes=[D('1'), D('4')], qty=D('3'))], check=dict(q='5', pieces='5')),
    case('two lines', dict(final=[D('3')]),
         [dict(), dict(price=D('57,33'), qty=D('7'), sizes=[], disc=D('0'), chain=[D('12,5'), D('0')], ipi=D('15'), st=D('0'))]),
]


def fmt_list(xs):
    return ','.join(str(raw(x)) for x in xs)


def main():
    print('# case name | quote | items; expectations. Generated by quote_calc_reference.py.')
    for name, o, its, check in CASES:
        lines, run = quote(o, its)
        lines2, run2 = quote(o, its, cents)
        got = dict(run)
        if lines:
            got.update(lines[0])
        for k, want in check.items():
            have = got[k] if isinstance(got[k], str) else got[k]
            if isinstance(have, str):
                assert have == want, (name, k, have, want)
            else:
                assert have == D(want), (name, k, have, want)
        print('case ' + name)
        print('quote final=%s perc=%d exempt=%d si=%d sb=%d incitens=%d p15=%d p37=%d' % (
            fmt_list(o['final']), raw(o['perc']), o['exempt'], o['si'], o['sb'], o['incitens'], o['p15'], o['p37']))
        for it, r, r2 in zip(its, lines, lines2):
            print('item price=%d qty=%d sizes=%s disc=%d chain=%s ipi=%d st=%d' % (
                raw(it['price']), raw(it['qty']), fmt_list(it['sizes']), raw(it['disc']), fmt_list(it['chain']),
                raw(it['ipi']), raw(it['st'])))
            print('expect q=%d u=%d v=%d unit=%d ptotal=%d des=%s ptotal2=%d' % (
                raw(r['q']), raw(r['u']), raw(r['v']), raw(r['unit']), raw(r['ptotal']), r['des'].replace(' ', '_'),
                raw(r2['ptotal'])))
        print('totals value=%d totdes=%d totipi=%d totsubtri=%d quantity=%d desmul=%s value2=%d totdes2=%d totipi2=%d '
              'totsubtri2=%d' % (
            raw(run['value']), raw(run['totdes']), raw(run['totipi']), raw(run['totsubtri']), raw(run['pieces']),
            run['desmul'].replace(' ', '_'), raw(run2['value']), raw(run2['totdes']), raw(run2['totipi']),
            raw(run2['totsubtri'])))


main()
