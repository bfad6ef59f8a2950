#!/usr/bin/env python3
"""Reference of the quote calculation (calc_reference.py, written apart from the C++ one:
Python decimal), over the quote's cases worked out by hand. Prints the table
test_quote_calculation reads:

    python3 quote_calc_reference.py > quote_calc_reference.txt

Values in the table are raw counts of ten-thousandths; a case's `check` line holds the figures
worked out by hand for it, which the script asserts before printing."""
from calc_reference import D, print_table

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


print_table('quote', 'quote_calc_reference.py', CASES)
