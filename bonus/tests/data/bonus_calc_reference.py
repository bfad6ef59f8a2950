#!/usr/bin/env python3
"""Reference of the bonus calculation: the quote's exact rule (orders/tests/data/calc_reference.py,
Python decimal), over the bonus's own cases worked out by hand. Prints the table test_bonus_calc
reads:

    python3 bonus_calc_reference.py > bonus_calc_reference.txt

Values in the table are raw counts of ten-thousandths; each case's `check` holds figures worked
out by hand, asserted before printing."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '../../../orders/tests/data'))
from calc_reference import D, print_table  # noqa: E402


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


print_table('bonus', 'bonus_calc_reference.py', CASES)
