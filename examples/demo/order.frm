                     GRELL POINT PRESS  -  ORDER FORM
                     ================================

  Please send a bound copy of "The Lighthouse at Grell Point", with its
  plan of the lighthouse on a folded sheet, to the address below.

  ------------------------------------------------------------------------
  Item                                            Copies        Price
  ------------------------------------------------------------------------
  The Lighthouse at Grell Point, bound             _____        _____
  Plan of the lighthouse, folded sheet             _____        _____
  ------------------------------------------------------------------------
                                                   Total        _____

  Post this form to Grell Point Press, The Harbour Office, Velm.
  Printed by the order form program of the kalder tour.
