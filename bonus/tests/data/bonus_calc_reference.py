#!/usr/bin/env python3
"""Reference of the bonus calculation, written from its rules alone: Python decimal, each
formula rounded once to four decimals where it is assigned, halves to even; the quantity of
every sum is the size sum (the stored QTDTOTAL when the sizes are all 0). Prints the table
test_bonus_calc reads:

    python3 bonus_calc_reference.py > bonus_calc_reference.txt

Values in the table are raw counts of ten-thousandths; each case's `check` holds figures worked
out by hand, asserted before printing. The fields ending in 2 are the same bonus for a company
that stores money at two places: each line's total, IPI and ST taken to the cent (halves to
even) before they are summed (with position 15 the value sums the lines' totals without taxes
and their IPI and ST); what the document chain or the discount total leaves is taken to the cent
once."""
from decimal import Decimal, ROUND_HALF_EVEN

S = 10000


def r4(x):
    return x.quantize(Decimal('0.0001'), rounding=ROUND_HALF_EVEN)


def cents(x):
    return x.quantize(Decimal('0.01'), rounding=ROUND_HALF_EVEN)


def D(text):
    return Decimal(text.replace(',', '.'))


def raw(d):
    return int(d * S)


def short(d):
    return format(d.normalize(), 'f').replace('.', ',')


def bonus(h, items, sh=None):
    at = sh or (lambda x: x)
    acc = dict(total=Decimal(0), totdes=Decimal(0), totipi=Decimal(0), totsubtri=Decimal(0), qty=Decimal(0))
    out = []
    for it in items:
        q = sum(it['sizes']) or it['qty']
        acc['qty'] += q
        U = it['price']
        des = ''
        P = it['disc']
        acc['totdes'] += r4(r4(P / 100 * U) * q)
        U = r4(U - P / 100 * U)
        for p in it['chain']:
            des += short(p) + '% '
            if p:
                acc['totdes'] += r4(r4(p / 100 * U) * q)
                U = r4(U - p / 100 * U)
        R = U
        for p in h['final']:
            if p:
                if not h['incitens']:
                    acc['totdes'] += r4(r4(p / 100 * R) * q)
                R = r4(R - p / 100 * R)
        if not h['incitens']:
            U = R
        N = U
        ipi = st = Decimal(0)
        F = h['perc']
        if F:
            i = Decimal(0) if h['exempt'] else it['ipi']
            s = Decimal(0) if h['exempt'] else it['st']
            T = r4(U * F / 100)
            ipi = r4(T * i / 100)
            acc['totipi'] += at(r4(ipi * q))
            T += ipi
            st = r4(T * s / 100)
            acc['totsubtri'] += at(r4(st * q))
            T += st
            U = r4(U - U * F / 100) + T
        elif not h['exempt']:
            if not h['si']:
                ipi = r4(U * it['ipi'] / 100)
                U += ipi
                acc['totipi'] += at(r4(ipi * q))
            if not h['sb']:
                st = r4(U * it['st'] / 100)
                U += st
                acc['totsubtri'] += at(r4(st * q))
        gross, net = at(r4(U * q)), at(r4(N * q))
        if h['p15']:
            unit, ptotal = N, net
        else:
            unit, ptotal = (N if h['p37'] else U), gross
        acc['total'] += net + at(r4(ipi * q)) + at(r4(st * q)) if sh and h['p15'] else gross
        out.append(dict(q=q, u=N, v=U, unit=unit, ptotal=ptotal, des=des))
    acc['desmul'] = ''.join(short(p) + '% ' for p in h['final'] if p)
    if h['incitens']:
        for key in ('total', 'totipi', 'totsubtri'):
            R = acc[key]
            for p in h['final']:
                if p:
                    if key == 'total':
                        acc['totdes'] = r4(acc['totdes'] + p / 100 * R)
                    R = r4(R - p / 100 * R)
            acc[key] = R
    if sh:
        for key in ('total', 'totdes', 'totipi', 'totsubtri'):
            acc[key] = sh(acc[key])
    return out, acc


HEADER = dict(final=[], perc=D('0'), exempt=0, si=0, sb=0, incitens=0, p15=0, p37=0)
ITEM = dict(price=D('100'), qty=D('3'), sizes=[D('3')], disc=D('0'), chain=[], ipi=D('0'), st=D('0'))


def case(name, header=None, items=None, check=None):
    h = dict(HEADER, **(header or {}))
    its = [dict(ITEM, **i) for i in (items if items is not None else [{}])]
    return name, h, its, check or {}


CASES = [
    case('a ten-thousandth less 50 %', items=[dict(price=D('0,0001'), qty=D('1'), sizes=[D('1')], chain=[D('50')])],
         check=dict(v='0', totdes='0', des='50% ')),
    case('cascade 10 then 5', items=[dict(price=D('10'), qty=D('2'), sizes=[D('2')], chain=[D('10'), D('5')])],
         check=dict(u='8,55', totdes='2,9', des='10% 5% ')),
    case('taxed share 30', dict(perc=D('30')), [dict(ipi=D('10'), st=D('20'), qty=D('1'), sizes=[D('1')])],
         check=dict(v='109,6', totipi='3', totsubtri='6,6')),
    case('taxed share with the boxes', dict(perc=D('30'), si=1, sb=1), [dict(ipi=D('10'), st=D('20'), qty=D('1'), sizes=[D('1')])],
         check=dict(v='109,6')),
    case('customer bears no taxes', dict(exempt=1), [dict(ipi=D('10'), st=D('20'))],
         check=dict(v='100', totipi='0', totsubtri='0')),
    case('no ipi: st on the price without it', dict(si=1), [dict(ipi=D('10'), st=D('20'))],
         check=dict(v='120', totipi='0', totsubtri='60')),
    case('st on the price with ipi', items=[dict(ipi=D('10'), st=D('20'))], check=dict(v='132', totsubtri='66')),
    case('document discounts on the items', dict(final=[D('10')]), [dict(disc=D('10'), ipi=D('10'))],
         check=dict(u='81', v='89,1', totdes='57', value='267,3', desmul='10% ')),
    case('document discounts on the totals', dict(final=[D('10')], incitens=1), [dict(disc=D('10'), ipi=D('10'))],
         check=dict(u='90', v='99', totdes='59,7', value='267,3', totipi='24,3')),
    case('prices without taxes', dict(p15=1), [dict(ipi=D('10'))], check=dict(unit='100', ptotal='300', value='330')),
    case('unit without taxes', dict(p37=1), [dict(ipi=D('10'))], check=dict(unit='100', ptotal='330')),
    case('sizes all 0, stored 12', items=[dict(sizes=[D('0'), D('0')], qty=D('12'), ipi=D('10'))],
         check=dict(q='12', totipi='120', quantity='12')),
    case('sizes other than stored', items=[dict(sizes=[D('1'), D('4')], qty=D('3'))], check=dict(q='5', quantity='5')),
    case('recalculation example', items=[dict(disc=D('10'), chain=[D('10'), D('5')], ipi=D('10'), st=D('5'),
                                             qty=D('12'), sizes=[D('12')])],
         check=dict(v='88,8772', ptotal='1066,5264', des='10% 5% ')),
    case('item values example', items=[dict(disc=D('10'), chain=[D('5')], ipi=D('10'))], check=dict(value='282,15')),
    case('item values with st 5 %', items=[dict(disc=D('10'), chain=[D('5')], ipi=D('10'), st=D('5'))],
         check=dict(value='296,2575')),
    case('zero rows', dict(final=[D('0'), D('2')]), [dict(chain=[D('0'), D('5')])],
         check=dict(des='0% 5% ', desmul='2% ')),
    case('no items', dict(final=[D('2'), D('2,5')]), [], check=dict(value='0', desmul='2% 2,5% ')),
    case('two items', dict(final=[D('3')]),
         [dict(), dict(price=D('57,33'), qty=D('7'), sizes=[], disc=D('2,5'), chain=[D('12,5')], ipi=D('15'), st=D('4'))]),
]


def fmt(xs):
    return ','.join(str(raw(x)) for x in xs)


def main():
    print('# case name | bonus | items; expectations. Generated by bonus_calc_reference.py.')
    for name, h, its, check in CASES:
        lines, acc = bonus(h, its)
        lines2, acc2 = bonus(h, its, cents)
        got = dict(acc, value=acc['total'], quantity=acc['qty'])
        if lines:
            got.update(lines[0])
        for k, want in check.items():
            have = got[k]
            assert (have == want) if isinstance(have, str) else (have == D(want)), (name, k, have, want)
        print('case ' + name)
        print('quote final=%s perc=%d exempt=%d si=%d sb=%d incitens=%d p15=%d p37=%d' % (
            fmt(h['final']), raw(h['perc']), h['exempt'], h['si'], h['sb'], h['incitens'], h['p15'], h['p37']))
        for it, r, r2 in zip(its, lines, lines2):
            print('item price=%d qty=%d sizes=%s disc=%d chain=%s ipi=%d st=%d' % (
                raw(it['price']), raw(it['qty']), fmt(it['sizes']), raw(it['disc']), fmt(it['chain']),
                raw(it['ipi']), raw(it['st'])))
            print('expect q=%d u=%d v=%d unit=%d ptotal=%d des=%s ptotal2=%d' % (
                raw(r['q']), raw(r['u']), raw(r['v']), raw(r['unit']), raw(r['ptotal']), r['des'].replace(' ', '_'),
                raw(r2['ptotal'])))
        print('totals value=%d totdes=%d totipi=%d totsubtri=%d quantity=%d desmul=%s value2=%d totdes2=%d totipi2=%d '
              'totsubtri2=%d' % (
            raw(acc['total']), raw(acc['totdes']), raw(acc['totipi']), raw(acc['totsubtri']), raw(acc['qty']),
            acc['desmul'].replace(' ', '_'), raw(acc2['total']), raw(acc2['totdes']), raw(acc2['totipi']),
            raw(acc2['totsubtri'])))


main()
